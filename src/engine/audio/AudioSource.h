#pragma once
// One audio source of the device: a group of mixer channels with its own clip, loop flag, mute and
// volume. The effects source plays overlapping one-shots on a pool of channels; the music source plays
// its clip, looped or not, on one reserved channel, or streams it through the mixer's music stream when
// the clip is streamed. Muting silences without stopping, so a muted loop goes on and is heard again
// where it has got to when unmuted. Owned by AudioDevice.

#include "engine/audio/AudioClip.h"

namespace velvoria::engine {

class AudioDevice;

class AudioSource {
 public:
  // Made by AudioDevice: `channelCount` mixer channels from `firstChannel`, tagged as mixer `group`.
  AudioSource(AudioDevice& device, int firstChannel, int channelCount, int group);
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // The source's own clip, played by Play().
  void SetClip(ClipRef clip) { clip_ = std::move(clip); }
  const ClipRef& Clip() const { return clip_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }

  // Plays the source's clip from its start (replacing what the source played); nothing without a clip.
  void Play();
  void Stop();
  // Plays `clip` once beside whatever already plays; the oldest one-shot gives way when all channels
  // are busy. A null clip plays nothing.
  void PlayOneShot(const ClipRef& clip);
  // Whether the source's clip (Play) is playing. On the silent device: from Play until Stop.
  bool IsPlaying() const;
  // Sounds of this source playing now (its clip and its one-shots); always 0 on the silent device.
  int PlayingCount() const;

  void SetMute(bool mute);
  bool Mute() const { return mute_; }
  // Clamped to 0..1; a muted source keeps its volume.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  // What the mixer is told for each of the source's channels, 0..128 (0 while muted).
  int MixerVolume() const;

 private:
  friend class AudioDevice;
  bool Silent() const;
  void ApplyVolume() const;

  AudioDevice& device_;
  int firstChannel_;
  int channelCount_;
  int group_;
  ClipRef clip_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1.0f;
  bool playingSilently_ = false;
  bool streaming_ = false;  // its clip plays on the mixer's music stream
};

}  // namespace velvoria::engine

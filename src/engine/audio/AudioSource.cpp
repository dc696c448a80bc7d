/*
 * Turns play, stop and volume calls into operations on a run of the device's mixer channels. A
 * clip of the source's own plays on the first channel or, when streamed, on the music stream,
 * while one-shots take whichever channel is free. On a silent device the mixer is left alone and a
 * flag stands in for playback.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"

namespace velvoria::engine {

AudioSource::AudioSource(AudioDevice& device, int firstChannel, int channelCount, int group)
    : device_(device), firstChannel_(firstChannel), channelCount_(channelCount), group_(group) {
  // Asks the device for its mode, so that must be settled before a source is made.
  ApplyVolume();
}

bool AudioSource::Silent() const {
  return device_.GetMode() == AudioDevice::Mode::Silent;
}

void AudioSource::Play() {
  Stop();
  if (!clip_) return;
  if (Silent()) {
    playingSilently_ = true;
    return;
  }
  if (clip_->Streamed()) {
    if (const WavLayout* layout = device_.StreamFor(clip_)) {
      // Set before ApplyVolume, which skips the stream while this is false; the stream would
      // otherwise start at an older volume.
      streaming_ = true;
      ApplyVolume();
      device_.PlayStream(clip_, *layout, loop_);
    }
    return;
  }
  if (const PcmChunk* chunk = device_.ChunkFor(clip_)) device_.PlayChannel(firstChannel_, *chunk, loop_);
}

void AudioSource::Stop() {
  playingSilently_ = false;
  if (Silent()) return;
  // One-shots on the later channels play on.
  device_.HaltChannel(firstChannel_);
  if (streaming_) device_.HaltStream();
  streaming_ = false;
}

void AudioSource::PlayOneShot(const ClipRef& clip) {
  if (!clip || Silent()) return;
  const PcmChunk* chunk = device_.ChunkFor(clip);
  if (!chunk) return;
  // A free channel of the source's own, else the one that has played longest gives way.
  int channel = group_ >= 0 ? device_.FreeChannel(firstChannel_, channelCount_) : -1;
  if (channel < 0 && group_ >= 0) channel = device_.OldestChannel(firstChannel_, channelCount_);
  // A negative group skips the search, so a one-shot replaces what the first channel plays.
  if (channel < 0) channel = firstChannel_;
  device_.PlayChannel(channel, *chunk, false);
}

bool AudioSource::IsPlaying() const {
  if (Silent()) return playingSilently_;
  // streaming_ stays true after a stream ends by itself, so the device is asked too.
  return device_.ChannelPlaying(firstChannel_) || (streaming_ && device_.StreamPlaying());
}

int AudioSource::PlayingCount() const {
  if (Silent()) return 0;
  int count = 0;
  for (int c = firstChannel_; c < firstChannel_ + channelCount_; ++c) count += device_.ChannelPlaying(c);
  return count + (streaming_ && device_.StreamPlaying() ? 1 : 0);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::SetVolume(float volume) {
  // NaN and both infinities become 0, since clamp would let NaN through to lround.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  ApplyVolume();
}

int AudioSource::MixerVolume() const {
  // A volume of 0.7 gives 89.6, rounded to 90.
  return mute_ ? 0 : int(std::lround(volume_ * AudioDevice::kMaxVolume));
}

void AudioSource::ApplyVolume() const {
  if (Silent()) return;
  for (int c = firstChannel_; c < firstChannel_ + channelCount_; ++c)
    device_.SetChannelVolume(c, MixerVolume());
  if (streaming_) device_.SetStreamVolume(MixerVolume());
}

}  // namespace velvoria::engine

/*
 * Turns a source's state into SDL_mixer calls. Play, Stop and ApplyVolume share `streaming_`,
 * which says whether the mixer's single music stream is in this source's hands; its channels are
 * addressed by number from `firstChannel_`. Each path that would reach the mixer asks Silent()
 * first, so on the silent device only the fields change.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"

namespace velvoria::engine {

AudioSource::AudioSource(AudioDevice& device, int firstChannel, int channelCount, int group)
    : device_(device), firstChannel_(firstChannel), channelCount_(channelCount), group_(group) {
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
    if (Mix_Music* music = device_.MusicFor(clip_)) {
      // Set before ApplyVolume, which leaves the stream's volume alone while this is false.
      // Mix_PlayMusic counts plays, so once is 1; Mix_PlayChannel counts extra repeats, so once is
      // 0 there.
      streaming_ = true;
      ApplyVolume();
      Mix_PlayMusic(music, loop_ ? -1 : 1);
    }
    return;
  }
  if (Mix_Chunk* chunk = device_.ChunkFor(clip_)) Mix_PlayChannel(firstChannel_, chunk, loop_ ? -1 : 0);
}

void AudioSource::Stop() {
  playingSilently_ = false;
  if (Silent()) return;
  Mix_HaltChannel(firstChannel_);
  // Halts the one stream the whole mixer has, so a source that is not streaming must not call it.
  if (streaming_) Mix_HaltMusic();
  streaming_ = false;
}

void AudioSource::PlayOneShot(const ClipRef& clip) {
  if (!clip || Silent()) return;
  Mix_Chunk* chunk = device_.ChunkFor(clip);
  if (!chunk) return;
  int channel = group_ >= 0 ? Mix_GroupAvailable(group_) : -1;
  if (channel < 0 && group_ >= 0) {
    channel = Mix_GroupOldest(group_);
    if (channel >= 0) Mix_HaltChannel(channel);
  }
  if (channel < 0) channel = firstChannel_;
  Mix_PlayChannel(channel, chunk, 0);
}

bool AudioSource::IsPlaying() const {
  if (Silent()) return playingSilently_;
  return Mix_Playing(firstChannel_) != 0 || (streaming_ && Mix_PlayingMusic() != 0);
}

int AudioSource::PlayingCount() const {
  if (Silent()) return 0;
  int count = 0;
  for (int c = firstChannel_; c < firstChannel_ + channelCount_; ++c) count += Mix_Playing(c) != 0;
  return count + (streaming_ && Mix_PlayingMusic() != 0 ? 1 : 0);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::SetVolume(float volume) {
  // NaN would pass through std::clamp, so anything not finite becomes 0.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  ApplyVolume();
}

int AudioSource::MixerVolume() const {
  return mute_ ? 0 : int(std::lround(volume_ * MIX_MAX_VOLUME));
}

void AudioSource::ApplyVolume() const {
  if (Silent()) return;
  for (int c = firstChannel_; c < firstChannel_ + channelCount_; ++c) Mix_Volume(c, MixerVolume());
  if (streaming_) Mix_VolumeMusic(MixerVolume());
}

}  // namespace velvoria::engine

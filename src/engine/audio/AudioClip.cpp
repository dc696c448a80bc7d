/*
 * Builds clips around samples in memory or around a file path with a frame count, and turns either
 * back into floats on request. Float input goes through ToPcm into the PCM constructor, so both
 * in-memory routes share its padding and frame count. Both non-delegating constructors draw the id
 * from one atomic counter.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavFile.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <string>

namespace velvoria::engine {

namespace {
// Clips are made on several threads at start-up.
std::atomic<std::uint64_t> nextClipId{1};

// Scales by 32767 on both sides, so -1 gives -32767 and 0.5 gives 16384 (16383.5 rounded away from
// zero).
std::vector<std::int16_t> ToPcm(const std::vector<float>& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    pcm[i] = std::int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return pcm;
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, const std::vector<float>& interleaved, bool loops)
    : AudioClip(std::move(name), sampleRate, ToPcm(interleaved), loops) {}

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> interleaved, bool loops)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      samples_(std::move(interleaved)),
      loops_(loops),
      id_(nextClipId.fetch_add(1)) {
  // A frame needs a left and a right sample: 5 samples are padded with silence to 6, making 3
  // frames.
  if (samples_.size() % kChannels != 0) samples_.push_back(0);
  frames_ = std::int64_t(samples_.size() / kChannels);
}

// The file is not opened here, so the caller's rate and frame count must match it.
AudioClip::AudioClip(std::string name, int sampleRate, std::filesystem::path streamFile, std::int64_t frames,
                     bool loops, InFile use)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      streamFile_(std::move(streamFile)),
      frames_(std::max<std::int64_t>(0, frames)),
      use_(use),
      loops_(loops),
      id_(nextClipId.fetch_add(1)) {}

std::vector<float> AudioClip::FloatSamples() const {
  if (!streamFile_.empty()) {
    std::string error;
    // Read again on every call; a failed read yields an empty vector and its message is dropped.
    const std::optional<AudioClip> read = ReadWav(streamFile_, error);
    return read ? read->FloatSamples() : std::vector<float>{};
  }
  std::vector<float> out(samples_.size());
  // Divides by ToPcm's factor; a stored -32768 comes out slightly below -1.
  for (std::size_t i = 0; i < samples_.size(); ++i) out[i] = float(samples_[i]) / 32767.0f;
  return out;
}

}  // namespace velvoria::engine

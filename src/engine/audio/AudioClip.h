#pragma once
// A sound ready to play: interleaved stereo 16-bit PCM at a sample rate, with its name and whether it
// is meant to loop. Made by the synthesiser, shared (immutable) between the sound bank, the game's
// named clip fields and the audio device, which plays the samples directly when its format matches.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velvoria::engine {

class AudioClip {
 public:
  static constexpr int kChannels = 2;

  // From float samples in -1..1 (clamped), as the synthesiser makes them.
  AudioClip(std::string name, int sampleRate, const std::vector<float>& interleaved, bool loops);
  AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> interleaved, bool loops);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  bool Loops() const { return loops_; }
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  // The samples as floats in -1..1, for measuring.
  std::vector<float> FloatSamples() const;
  std::int64_t Frames() const { return std::int64_t(samples_.size() / kChannels); }
  double Seconds() const { return double(Frames()) / sampleRate_; }
  // Unique for the process, so caches can key on it safely.
  std::uint64_t Id() const { return id_; }

 private:
  std::string name_;
  int sampleRate_;
  std::vector<std::int16_t> samples_;
  bool loops_;
  std::uint64_t id_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace velvoria::engine

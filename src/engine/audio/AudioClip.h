#pragma once
// A sound ready to play: interleaved stereo 16-bit PCM at a sample rate, with its name and whether it
// is meant to loop. Made by the synthesiser, shared (immutable) between the sound bank, the game's
// named clip fields and the audio device, which plays the samples directly when its format matches.
// A long track can instead be streamed: its samples stay in a WAV file that the device reads as it
// plays (the music, from the sound cache), and the clip holds only its length.

#include <cstdint>
#include <filesystem>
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
  // Streamed from a 16-bit stereo WAV file of `frames` frames at `sampleRate`.
  AudioClip(std::string name, int sampleRate, std::filesystem::path streamFile, std::int64_t frames,
            bool loops);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  bool Loops() const { return loops_; }
  // The samples in memory; empty for a streamed clip.
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  bool Streamed() const { return !streamFile_.empty(); }
  const std::filesystem::path& StreamFile() const { return streamFile_; }
  // The samples as floats in -1..1, for measuring (a streamed clip's are read from its file).
  std::vector<float> FloatSamples() const;
  std::int64_t Frames() const { return frames_; }
  double Seconds() const { return double(Frames()) / sampleRate_; }
  // Unique for the process, so caches can key on it safely.
  std::uint64_t Id() const { return id_; }

 private:
  std::string name_;
  int sampleRate_;
  std::vector<std::int16_t> samples_;
  std::filesystem::path streamFile_;
  std::int64_t frames_ = 0;
  bool loops_;
  std::uint64_t id_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace velvoria::engine

#pragma once
// A sound ready to play: interleaved stereo 16-bit PCM at a sample rate, with its name and whether it
// is meant to loop. Made by the synthesiser, shared (immutable) between the sound bank, the game's
// named clip fields and the audio device, which plays the samples directly when its format matches.
// A clip can instead keep its samples in a WAV file of the sound cache and hold only its length: a
// long track is streamed, the device reading the file as it plays (music); a short one is read whole
// by the device the first time it is played (effects), so clips never played cost no memory.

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
  // Kept in a 16-bit stereo WAV file of `frames` frames at `sampleRate`.
  enum class InFile { Streamed, ReadWhenPlayed };
  AudioClip(std::string name, int sampleRate, std::filesystem::path streamFile, std::int64_t frames,
            bool loops, InFile use = InFile::Streamed);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  bool Loops() const { return loops_; }
  // The samples in memory; empty for a clip kept in a file.
  const std::vector<std::int16_t>& Samples() const { return samples_; }
  bool Streamed() const { return !streamFile_.empty() && use_ == InFile::Streamed; }
  bool ReadWhenPlayed() const { return !streamFile_.empty() && use_ == InFile::ReadWhenPlayed; }
  // The file of a clip kept in one (streamed or read when played); empty for one in memory.
  const std::filesystem::path& StreamFile() const { return streamFile_; }
  // The samples as floats in -1..1, for measuring (a file clip's are read from its file).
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
  InFile use_ = InFile::Streamed;
  bool loops_;
  std::uint64_t id_;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace velvoria::engine

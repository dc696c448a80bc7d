#pragma once
// Reads and writes 16-bit PCM WAV files of our clips, so people can listen to the synthesised sounds
// (the export tool) and tests can check what was written.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace velvoria::engine {

// The 44-byte header of a 16-bit stereo PCM WAV file of `frames` frames.
std::vector<std::uint8_t> WavHeader(std::uint32_t frames, int sampleRate);
// Writes `clip` as 16-bit stereo PCM; returns false (with the reason in `error`) if it cannot.
bool WriteWav(const AudioClip& clip, const std::filesystem::path& file, std::string& error);
// Reads a 16-bit PCM WAV (mono or stereo) as a stereo clip named after the file, or none.
std::optional<AudioClip> ReadWav(const std::filesystem::path& file, std::string& error);

// Where the samples of a 16-bit PCM WAV file lie, for reading them a piece at a time.
struct WavLayout {
  std::uint64_t dataOffset = 0;  // the first sample's byte in the file
  std::uint64_t dataBytes = 0;   // whole frames only
  int channels = 0;              // 1 or 2
  int sampleRate = 0;
};
// Reads the chunk headers of a 16-bit PCM WAV (mono or stereo), not its samples; none (with the reason
// in `error`) for anything else, a file that is not a regular file included.
std::optional<WavLayout> ReadWavLayout(const std::filesystem::path& file, std::string& error);

}  // namespace velvoria::engine

#pragma once
// Reads a whole file into memory without throwing: a folder, a file that cannot be opened, a read
// that fails half way (a device, a damaged disk) or a file too large for what the caller expects all
// come back as a plain sentence naming the cause. The resource loader and the level-file option read
// through it, so no file handed to the game can crash it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velvoria::engine {

// What a failed read says, e.g. "is a folder" or "cannot be read (Input/output error)": meant to
// follow the file's name.
struct FileReadError {
  std::string reason;
};

// Larger files are refused rather than read: no data file of the game comes near it.
inline constexpr std::size_t kMaxReadBytes = std::size_t(64) << 20;

// The bytes of `path`, or none with `error` (when given) set to why not.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       FileReadError* error = nullptr,
                                                       std::size_t maxBytes = kMaxReadBytes);

}  // namespace velvoria::engine

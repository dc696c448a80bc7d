#pragma once
// Reads a whole file into memory without throwing and without waiting: only regular files are read (a
// folder, a pipe, a device or a socket is refused before it is opened for reading, so a FIFO never
// blocks and /dev/zero is never read), a file larger than the caller's bound is refused before its
// first byte, and a read that fails half way (a damaged disk) stops there. Each failure comes back as a
// plain sentence naming the cause. The resource loader, the level-file option, the level tool and the
// sound files read through it, so no file handed to the game or its tools can crash or hang them.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velvoria::engine {

// What a failed read says, e.g. "is a folder, not a file" or "cannot be read (Input/output error)":
// meant to follow the file's name.
struct FileReadError {
  std::string reason;
};

// Larger files are refused rather than read. The game's data files are a few tens of kilobytes, and the
// largest level file the level reader accepts (2^18 values) is under 1 MB.
inline constexpr std::size_t kMaxReadBytes = std::size_t(16) << 20;

// Why `path` is no regular file ("is a named pipe, not a regular file"), or empty when it is one or
// names nothing: the check for a file that is opened by others (a database, the mixer) rather than read
// here.
std::string NotRegularFile(const std::filesystem::path& path);

// Opens a regular file for reading without waiting, as ReadWholeFile does: the descriptor (the caller
// closes it, e.g. through fdopen and fclose), or -1 with `error` (when given) set to why not.
int OpenRegularFile(const std::filesystem::path& path, FileReadError* error = nullptr);

// Opens `path` for writing, created when missing and then emptied or (with `append`) added to, without
// waiting: a pipe, a device or a folder in its place is refused, as for reading. The descriptor (the
// caller closes it), or -1 with `error` (when given) set to why not. For the game's own files (its
// logs); a file named by the player, such as a screenshot, may be anything they choose.
int OpenRegularFileToWrite(const std::filesystem::path& path, bool append, FileReadError* error = nullptr);

// The bytes of `path`, or none with `error` (when given) set to why not.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       FileReadError* error = nullptr,
                                                       std::size_t maxBytes = kMaxReadBytes);

}  // namespace velvoria::engine

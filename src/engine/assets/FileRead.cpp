#include "engine/assets/FileRead.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace velvoria::engine {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string WithErrno(const char* what, int code) {
  return std::string(what) + " (" + std::strerror(code) + ")";
}

std::string Size(std::size_t bytes) {
  return bytes >= (std::size_t(1) << 20) ? std::to_string(bytes >> 20) + " MB"
                                         : std::to_string(bytes) + " bytes";
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       FileReadError* error, std::size_t maxBytes) {
  auto fail = [error](std::string reason) -> std::optional<std::vector<std::uint8_t>> {
    if (error) error->reason = std::move(reason);
    return std::nullopt;
  };
  // A folder opens like a file on some systems and only fails at the first read; say what it is.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return fail("is a folder, not a file");

  errno = 0;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return fail(WithErrno("cannot be opened", errno ? errno : ENOENT));

  // Read in chunks rather than trusting the reported size: devices and pipes report none.
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    errno = 0;
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
    const int readErrno = errno;
    if (got > 0) {
      if (bytes.size() + got > maxBytes)
        return fail("is larger than " + Size(maxBytes) + ", too large to read");
      bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (got == sizeof chunk) continue;
    if (std::ferror(file.get())) return fail(WithErrno("cannot be read", readErrno ? readErrno : EIO));
    return bytes;
  }
}

}  // namespace velvoria::engine

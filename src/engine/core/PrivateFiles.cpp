#include "engine/core/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velvoria::engine {

namespace {

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;

// The open(2) flags of an fopen mode; -1 for a mode fopen would refuse.
int OpenFlags(const char* mode) {
  if (!mode) return -1;
  int flags = 0;
  switch (mode[0]) {
    case 'r':
      flags = O_RDONLY;
      break;
    case 'w':
      flags = O_WRONLY | O_CREAT | O_TRUNC;
      break;
    case 'a':
      flags = O_WRONLY | O_CREAT | O_APPEND;
      break;
    default:
      return -1;
  }
  for (const char* m = mode + 1; *m; ++m) {
    if (*m == '+') flags = (flags & ~(O_RDONLY | O_WRONLY)) | O_RDWR;
    if (*m == 'x') flags |= O_EXCL;
  }
  return flags | O_CLOEXEC;
}

}  // namespace

bool CreatePrivateFolders(const std::filesystem::path& folder, std::error_code& ec) {
  ec.clear();
  if (folder.empty()) return true;  // the current folder
  std::error_code statError;
  const std::filesystem::file_status status = std::filesystem::status(folder, statError);
  if (std::filesystem::is_directory(status)) return true;
  if (std::filesystem::exists(status)) {
    ec = std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  // The folders above first, so each one made here is made private.
  const std::filesystem::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder && !CreatePrivateFolders(parent, ec)) return false;
  if (::mkdir(folder.c_str(), kPrivateFolder) == 0) return true;
  const int error = errno;
  // Made by another process meanwhile, or a path ending in a separator whose folder now exists.
  if (error == EEXIST && std::filesystem::is_directory(folder, statError)) return true;
  ec = std::error_code(error, std::generic_category());
  return false;
}

std::FILE* OpenPrivateFile(const std::filesystem::path& file, const char* mode) {
  const int flags = OpenFlags(mode);
  if (flags < 0) {
    errno = EINVAL;
    return nullptr;
  }
  const int fd = ::open(file.c_str(), flags, kPrivateFile);
  if (fd < 0) return nullptr;
  std::FILE* stream = ::fdopen(fd, mode);
  if (!stream) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return stream;
}

bool EnsurePrivateFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  return errno == EEXIST;
}

}  // namespace velvoria::engine

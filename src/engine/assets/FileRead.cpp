#include "engine/assets/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velvoria::engine {

namespace {

// Closes the descriptor on every path out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string WithErrno(const char* what, int code) {
  return std::string(what) + " (" + std::strerror(code) + ")";
}

std::string Size(std::size_t bytes) {
  return bytes >= (std::size_t(1) << 20) ? std::to_string(bytes >> 20) + " MB"
                                         : std::to_string(bytes) + " bytes";
}

// Why a file of this kind is not read; empty for a regular file.
std::string NotRegular(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a named pipe, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  return "is not a regular file";
}

}  // namespace

std::string NotRegularFile(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  return NotRegular(info.st_mode);
}

int OpenRegularFile(const std::filesystem::path& path, FileReadError* error) {
  auto fail = [error](std::string reason) {
    if (error) error->reason = std::move(reason);
    return -1;
  };
  // The kind is checked before opening: opening a FIFO for reading would wait for a writer.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return fail(WithErrno("cannot be opened", errno));
  if (std::string why = NotRegular(info.st_mode); !why.empty()) return fail(why);
  // Non-blocking, so a file swapped for a FIFO after the check still cannot hold the open; the kind is
  // checked again on what was opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return fail(WithErrno("cannot be opened", errno));
  if (::fstat(fd, &info) != 0) {
    const int code = errno;
    ::close(fd);
    return fail(WithErrno("cannot be read", code));
  }
  if (std::string why = NotRegular(info.st_mode); !why.empty()) {
    ::close(fd);
    return fail(why);
  }
  return fd;
}

int OpenRegularFileToWrite(const std::filesystem::path& path, bool append, FileReadError* error) {
  auto fail = [error](std::string reason) {
    if (error) error->reason = std::move(reason);
    return -1;
  };
  // What is there already must be a regular file; opening a FIFO for writing would wait for a reader.
  if (std::string why = NotRegularFile(path); !why.empty()) return fail(why);
  // Emptied only once the opened file is known to be regular; a file made here is the player's alone.
  const int fd = ::open(
      path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (append ? O_APPEND : 0), 0600);
  if (fd < 0) return fail(WithErrno("cannot be opened for writing", errno));
  struct stat info {};
  std::string why =
      ::fstat(fd, &info) != 0 ? WithErrno("cannot be written", errno) : NotRegular(info.st_mode);
  if (why.empty() && !append && ::ftruncate(fd, 0) != 0) why = WithErrno("cannot be emptied", errno);
  if (!why.empty()) {
    ::close(fd);
    return fail(why);
  }
  return fd;
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       FileReadError* error, std::size_t maxBytes) {
  auto fail = [error](std::string reason) -> std::optional<std::vector<std::uint8_t>> {
    if (error) error->reason = std::move(reason);
    return std::nullopt;
  };
  const std::string tooLarge = "is larger than " + Size(maxBytes) + ", too large to read";

  // The size is checked before opening too, so a huge file costs no open.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    return fail(tooLarge);
  Descriptor file(OpenRegularFile(path, error));
  if (file.get() < 0) return std::nullopt;
  if (::fstat(file.get(), &info) != 0) return fail(WithErrno("cannot be read", errno));
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return fail(tooLarge);

  // Read in chunks up to the bound rather than trusting the size: files under /proc report none, and
  // a file may grow while it is read.
  std::vector<std::uint8_t> bytes;
  bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes));
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(WithErrno("cannot be read", errno));
    }
    if (got == 0) return bytes;
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) return fail(tooLarge);
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
}

}  // namespace velvoria::engine

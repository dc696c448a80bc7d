#include "engine/store/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace velvoria::engine {

ProfileLock::ProfileLock(const std::filesystem::path& folder) : file_(folder / "settings.lock") {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0) fd_ = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd_ < 0) return;
  int rc;
  do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    state_ = State::Held;
    // Who has the profile, for the message a second start prints.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
    return;
  }
  if (errno == EWOULDBLOCK) {
    state_ = State::InUse;
    char text[32] = {};
    if (::pread(fd_, text, sizeof text - 1, 0) > 0) holder_ = std::strtol(text, nullptr, 10);
  }
  ::close(fd_);
  fd_ = -1;
}

ProfileLock::~ProfileLock() {
  // Closing lets the lock go; the file stays, empty of meaning until the next start takes it.
  if (fd_ >= 0) ::close(fd_);
}

std::string ProfileLock::InUseMessage() const {
  std::string message =
      "the profile " + file_.parent_path().string() + " is in use by another copy of the game";
  if (holder_ > 0) message += " (process " + std::to_string(holder_) + ")";
  return message + "; close it first, or start with another --profile";
}

}  // namespace velvoria::engine

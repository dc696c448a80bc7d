#pragma once
// A named pipe put where the game expects a file, with a writer waiting on it: whatever opens the pipe
// for reading is let through at once (the writer opens and closes, so the reader meets the end instead
// of waiting for ever) and counted. A test that the game never opens such a file asserts Opened() is
// false, and so fails rather than hangs when the game does open it. Header-only, for every suite.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace velvoria::test_support {

class PipeTrap {
 public:
  explicit PipeTrap(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    if (!made_) return;
    // The pipe itself is held by a descriptor that neither reads nor writes, and opened through it: the
    // game may rename a file over the pipe's name, which must not leave the writer waiting on nothing.
    pipe_ = ::open(path_.c_str(), O_PATH | O_CLOEXEC);
    made_ = pipe_ >= 0;
    if (!made_) return;
    held_ = "/proc/self/fd/" + std::to_string(pipe_);
    writer_ = std::thread([this] {
      while (!finishing_) {
        // Waits until something opens the pipe for reading.
        const int fd = ::open(held_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return;
        if (!finishing_) ++opened_;
        ::close(fd);
      }
    });
  }
  ~PipeTrap() {
    if (!made_) return;
    // Our own reader releases the writer's last wait; it sees `finishing_` and stops.
    finishing_ = true;
    const int fd = ::open(held_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer_.join();
    if (fd >= 0) ::close(fd);
    ::close(pipe_);
  }
  PipeTrap(const PipeTrap&) = delete;
  PipeTrap& operator=(const PipeTrap&) = delete;

  bool Made() const { return made_; }
  // How many times the pipe was opened for reading by the code under test.
  int Opened() const { return opened_; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool made_ = false;
  int pipe_ = -1;
  std::string held_;
  std::atomic<bool> finishing_{false};
  std::atomic<int> opened_{0};
  std::thread writer_;
};

}  // namespace velvoria::test_support

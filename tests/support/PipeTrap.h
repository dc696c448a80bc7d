#pragma once
// A named pipe put where the game expects a file, with a writer waiting on it: whatever opens the pipe
// for reading is let through at once (the writer opens and closes, so the reader meets the end instead
// of waiting for ever) and counted. Made to catch writers, it waits as a reader instead, so a writer's
// open returns too. A test that the game never opens such a file asserts Opened() is 0, and so fails
// rather than hangs when the game does open it. Header-only, for every suite.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

namespace velvoria::test_support {

class PipeTrap {
 public:
  enum class Catches { Readers, Writers };

  explicit PipeTrap(std::filesystem::path path, Catches catches = Catches::Readers)
      : path_(std::move(path)), waitAs_(catches == Catches::Readers ? O_WRONLY : O_RDONLY) {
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
      for (;;) {
        // Waits until something opens the pipe the other way: the code under test, or Stop().
        const int fd = ::open(held_.c_str(), waitAs_ | O_CLOEXEC);
        if (fd < 0) return;
        ++opens_;
        ::close(fd);
        if (finishing_) return;
      }
    });
  }
  ~PipeTrap() { Stop(); }
  PipeTrap(const PipeTrap&) = delete;
  PipeTrap& operator=(const PipeTrap&) = delete;

  bool Made() const { return made_; }
  // Stops the trap and says how many times the code under test opened the pipe.
  int Opened() {
    Stop();
    return std::max(0, opens_ - 1);  // the last open was Stop()'s own
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  // Our own open the other way releases the last wait, and the waiter stops after it. (A non-blocking
  // open for writing fails while no reader is there, so that side opens both ways, which never waits.)
  void Stop() {
    if (!made_ || stopped_) return;
    stopped_ = true;
    finishing_ = true;
    const int fd = ::open(held_.c_str(), (waitAs_ == O_WRONLY ? O_RDONLY | O_NONBLOCK : O_RDWR) | O_CLOEXEC);
    writer_.join();
    if (fd >= 0) ::close(fd);
    ::close(pipe_);
  }

  std::filesystem::path path_;
  int waitAs_;
  bool made_ = false;
  int pipe_ = -1;
  std::string held_;
  std::atomic<bool> finishing_{false};
  bool stopped_ = false;
  std::atomic<int> opens_{0};
  std::thread writer_;
};

}  // namespace velvoria::test_support

#include "engine/platform/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

extern char** environ;

namespace velvoria::engine {

ChildProcess::~ChildProcess() {
  Stop();
  Wait();
}

bool ChildProcess::Start(const std::vector<std::string>& argv) {
  if (pid_ > 0 || argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  pid_ = pid;
  return true;
}

int ChildProcess::Wait() {
  const pid_t pid = pid_.load();
  if (pid <= 0) return -1;
  // Waits without reaping first: until pid_ is cleared the process is at worst a zombie, whose id no
  // other process can take, so a Stop from another thread never reaches a stranger.
  siginfo_t info{};
  while (waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
  {
    const std::lock_guard<std::mutex> lock(stopping_);
    pid_ = -1;
  }
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  if (done < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void ChildProcess::Stop() {
  const std::lock_guard<std::mutex> lock(stopping_);
  const pid_t pid = pid_.load();
  if (pid > 0) kill(pid, SIGTERM);
}

std::string ChildProcess::OwnExecutable() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return {};
  return std::string(path, std::size_t(length));
}

}  // namespace velvoria::engine

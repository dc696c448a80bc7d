#pragma once
// A program started beside the game and waited for: used where work must run apart from the game's own
// state (the daily level's proof plays). Only the process it started is ever stopped, by its id.

#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace velvoria::engine {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();  // stops a process still running and reaps it
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `argv` (the program's path first) with the game's environment; false when it cannot start.
  bool Start(const std::vector<std::string>& argv);
  // Waits for the process to end: its exit status, or -1 when it was stopped or never started.
  int Wait();
  // Asks the process to end (SIGTERM) if it is still running; safe from another thread than Wait's.
  void Stop();

  // The game's own executable, for starting a second copy of it.
  static std::string OwnExecutable();

 private:
  std::atomic<pid_t> pid_{-1};
  std::mutex stopping_;  // a Stop and the clearing of pid_ never overlap
};

}  // namespace velvoria::engine

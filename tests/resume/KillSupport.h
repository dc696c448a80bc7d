#pragma once
// Helpers of the kill tests: the game binary started with an environment of its own (killed as its Nth
// store commit is about to be made, when asked), its output, and the store read as SQLite itself reads it.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string_view>

#include "ResumeSupport.h"

extern char** environ;  // the test's environment, handed on to the game

namespace velvoria::testing {

// Starts the game binary with `args`; its standard output goes to `out` (or nowhere), its errors nowhere.
// With `killAtCommit`, the game kills itself as it is about to make that commit to its store.
inline pid_t Spawn(const std::vector<std::string>& args, int out = -1, int killAtCommit = 0) {
  std::vector<char*> argv;
  std::string binary = VELVORIA_BINARY;
  argv.push_back(binary.data());
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (out >= 0)
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // The children skip the leak report and its slow full stacks: other tests look for leaks; these look at
  // what a kill leaves in the store.
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("ASAN_OPTIONS=", 0) != 0) environment.emplace_back(*e);
  environment.emplace_back("ASAN_OPTIONS=detect_leaks=0");
  if (killAtCommit > 0) environment.push_back("VELVORIA_KILL_AT_COMMIT=" + std::to_string(killAtCommit));
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

inline int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// A whole run's standard output.
inline std::string Output(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t pid = Spawn(args, pipeFds[1]);
  close(pipeFds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
  close(pipeFds[0]);
  if (pid > 0) Wait(pid);
  return text;
}

// The store as SQLite itself reads it, opened with nothing of the game's between.
class RawStore {
 public:
  explicit RawStore(const fs::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      sqlite3_close(db_);
      db_ = nullptr;
    }
  }
  ~RawStore() { sqlite3_close(db_); }
  RawStore(const RawStore&) = delete;
  RawStore& operator=(const RawStore&) = delete;

  // The first row of `sql` as text, or "(none)".
  std::string One(const std::string& sql) const {
    if (!db_) return "(no store)";
    sqlite3_stmt* statement = nullptr;
    std::string value = "(none)";
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
      value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return value;
  }
  std::string Value(const std::string& key) const {
    return One("SELECT value FROM settings WHERE key = '" + key + "'");
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace velvoria::testing

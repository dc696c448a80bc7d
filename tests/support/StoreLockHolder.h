#pragma once
// Another program holding a settings file's write lock for a while, as a backup or an SQLite shell in a
// transaction does: a helper process takes the lock, says so through a pipe, and gives it up when told.

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace velvoria::testing {

class StoreLockHolder {
 public:
  explicit StoreLockHolder(const std::filesystem::path& file) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      close(ready[0]);
      close(release[1]);
      sqlite3* db = nullptr;
      char c = 0;
      if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
          sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
          sqlite3_exec(db, "UPDATE settings SET value = -1", nullptr, nullptr, nullptr) == SQLITE_OK)
        c = 1;
      (void)!write(ready[1], &c, 1);
      (void)!read(release[0], &c, 1);  // until told, or until the test's end closes the pipe
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db);
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char c = 0;
    held_ = read(ready[0], &c, 1) == 1 && c == 1;
    close(ready[0]);
  }
  ~StoreLockHolder() { Release(); }
  bool Held() const { return held_; }
  // Tells the helper to give the lock up (it does so in its own time) and, with `wait`, waits until it
  // has.
  void Release(bool wait = true) {
    if (release_ >= 0) {
      (void)!write(release_, "x", 1);
      close(release_);
      release_ = -1;
    }
    if (wait && child_ > 0) {
      int status = 0;
      waitpid(child_, &status, 0);
      child_ = -1;
    }
  }

 private:
  pid_t child_ = -1;
  int release_ = -1;
  bool held_ = false;
};

}  // namespace velvoria::testing

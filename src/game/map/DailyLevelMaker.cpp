/*
 * Makes one day's level at a time on a worker thread, either by the `make` function or by running
 * a command that writes the level to a file. Request starts the worker, which leaves its checked
 * result in `made_` for Take to collect. The mutex guards `asked_`, `busy_` and `made_`, and is
 * not held while the level is being made, so polling does not wait for it.
 */
#include "game/map/DailyLevelMaker.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/assets/FileRead.h"
#include "game/model/LevelCodec.h"
#include "game/model/LevelValidation.h"

namespace velvoria {

DailyLevelMaker::~DailyLevelMaker() {
  // The child is stopped first, so the join need not wait for its full run; a thread still
  // joinable when destroyed would end the program.
  child_.Stop();
  Finish();
}

DailyLevelMaker& DailyLevelMaker::Shared() {
  static DailyLevelMaker maker;
  return maker;
}

void DailyLevelMaker::Request(const DailyDate& date) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (busy_ || asked_ == date.Number() || (!make && command.empty())) return;
  // Joining under the lock cannot deadlock: `busy_` is false, so the worker has already left its
  // own locked part.
  if (worker_.joinable()) worker_.join();  // a finished worker of an earlier date
  asked_ = date.Number();
  busy_ = true;
  made_.reset();
  worker_ = std::thread([this, date] {
    // `make` and `command` are read here without the lock, so they must not change while the
    // worker runs; Reset joins it before clearing them.
    std::optional<LevelInfo> level = make ? make(date) : RunCommand(date);
    // Only a level the game can play is handed over.
    if (level && (level->Level != date.Number() || !LevelValidation::RecordProblems(*level).empty()))
      level.reset();
    const std::lock_guard<std::mutex> done(mutex_);
    // A failed attempt is forgotten, so the next opening of the map tries the date again.
    if (!level) asked_.reset();
    made_ = std::move(level);
    busy_ = false;
  });
}

std::optional<LevelInfo> DailyLevelMaker::Take(const DailyDate& date) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // `asked_` stays set after a level is taken, so the same date is not made twice.
  if (busy_ || asked_ != date.Number() || !made_) return std::nullopt;
  std::optional<LevelInfo> level = std::move(made_);
  made_.reset();
  return level;
}

bool DailyLevelMaker::Busy(const DailyDate& date) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return busy_ && asked_ == date.Number();
}

void DailyLevelMaker::Finish() {
  if (worker_.joinable()) worker_.join();
}

void DailyLevelMaker::Reset() {
  child_.Stop();
  // Joined before locking, because the worker needs the mutex to finish.
  Finish();
  const std::lock_guard<std::mutex> lock(mutex_);
  asked_.reset();
  busy_ = false;
  made_.reset();
  make = nullptr;
  command.clear();
}

std::optional<LevelInfo> DailyLevelMaker::RunCommand(const DailyDate& date) {
  // A writable array, since mkdtemp puts the directory's real name into it and returns a pointer
  // to it.
  char pattern[] = "/tmp/velvoria-daily-XXXXXX";
  const char* dir = mkdtemp(pattern);
  if (!dir) return std::nullopt;
  const std::filesystem::path file = std::filesystem::path(dir) / "Daily.txt";
  std::vector<std::string> argv = command;
  argv.insert(argv.end(), {date.Text(), "--out", file.string()});
  std::optional<LevelInfo> level;
  if (child_.Start(argv) && child_.Wait() == 0) {
    if (const auto bytes = engine::ReadWholeFile(file)) {
      auto decoded = LevelCodec::Decode(*bytes);
      if (decoded) level = std::move(decoded.Value());
    }
  }
  std::error_code ec;
  // Runs after success and failure alike; with `ec` a failed removal does not throw out of the
  // worker thread.
  std::filesystem::remove_all(dir, ec);
  return level;
}

}  // namespace velvoria

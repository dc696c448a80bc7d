#pragma once
// Makes the day's level in the background, the first time the map opens on a date with no kept level:
// a worker thread runs the proof (by default a second copy of the game started as `--make-daily DATE
// --out FILE`, so the proof plays touch none of this game's state) and the map collects the level on a
// later frame. No frame ever waits for it. One for the whole run (Shared); the app says how to make a
// level (`command`), and with none set nothing is made.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/ChildProcess.h"
#include "game/daily/DailyDate.h"
#include "game/model/LevelInfo.h"

namespace velvoria {

class DailyLevelMaker {
 public:
  // Makes the level of a date on the worker thread: none when it could not.
  using Make = std::function<std::optional<LevelInfo>(const DailyDate& date)>;

  DailyLevelMaker() = default;
  ~DailyLevelMaker();  // stops a proof still running and waits for the worker
  DailyLevelMaker(const DailyLevelMaker&) = delete;
  DailyLevelMaker& operator=(const DailyLevelMaker&) = delete;

  static DailyLevelMaker& Shared();

  // The program and its first words that make a level: `date --out FILE` are added (the app sets
  // its own executable and "--make-daily").
  std::vector<std::string> command;
  // Or a maker of the caller's own, used instead of `command` when set (tests).
  Make make;

  // Starts making `date`'s level unless it is being made or was made already in this run (a failed
  // attempt is tried again).
  void Request(const DailyDate& date);
  // The level made for `date`, once; none while it is being made, after it failed, or for another date.
  std::optional<LevelInfo> Take(const DailyDate& date);
  bool Busy(const DailyDate& date) const;
  // Waits for the worker to end (the tests' way of letting a made level arrive; never called by a frame).
  void Finish();
  // Forgets everything (tests).
  void Reset();

 private:
  std::optional<LevelInfo> RunCommand(const DailyDate& date);

  mutable std::mutex mutex_;
  std::thread worker_;
  std::optional<int> asked_;  // the date number requested in this run
  bool busy_ = false;
  std::optional<LevelInfo> made_;
  engine::ChildProcess child_;
};

}  // namespace velvoria

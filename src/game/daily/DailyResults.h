#pragma once
// The daily level in the player's profile: the proven level of the newest date (kept so the map and the
// game scene read it without proving it again), each date's best score and stars, and the days won in
// a row. The map's daily button reads it, the game scene loads the kept level, the level end stores a
// daily result through it (never touching LastOpenLevel).

#include <optional>

#include "game/daily/DailyDate.h"
#include "game/model/GameStore.h"
#include "game/model/LevelInfo.h"

namespace velvoria {

class DailyResults {
 public:
  explicit DailyResults(GameStore store) : store_(store) {}

  // The kept level of `date`: none when the kept one is of another date or its record is damaged.
  std::optional<LevelInfo> KeptLevel(const DailyDate& date) const;
  // Keeps `info` as the level of `date`, in one commit; false when it cannot be encoded.
  bool Keep(const DailyDate& date, const LevelInfo& info) const;

  int Score(const DailyDate& date) const;
  int Stars(const DailyDate& date) const;  // 0 before the date's first win
  // A won play of `date`'s level: a higher score and more stars replace the stored ones; the first win
  // always stores its stars. In one commit.
  void StoreResult(const DailyDate& date, int score, int stars) const;
  // Days won in a row up to `today`: counted back from today when today is won, else from yesterday
  // (a streak is not lost before the day is over). At most a year is counted.
  int Streak(const DailyDate& today) const;

 private:
  GameStore store_;
};

}  // namespace velvoria

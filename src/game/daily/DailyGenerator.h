#pragma once
// Makes the candidate levels of a date: the day's seed and difficulty, and level records built from the
// game's own parts (a board with holes, generators along the top, blockers, a mission with its counts,
// moves and the highest number). Only integer arithmetic and the generator's own random numbers, so a
// date gives the same candidates on every machine. DailyMaker proves them; the level tool and the map
// share it.

#include <cstdint>

#include "game/daily/DailyDate.h"
#include "game/model/LevelInfo.h"

namespace velvoria {

// The generator's random numbers: SplitMix64, fixed by its seed alone.
class DailyRandom {
 public:
  explicit DailyRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  // A uniform integer in [low, high); `low` when the range is empty.
  int Range(int low, int high);
  // True in `percent` cases out of a hundred.
  bool Chance(int percent) { return Range(0, 100) < percent; }

 private:
  std::uint64_t state_;
};

// What the day asks for: its seed, its label and the band the proof plays must land in.
struct DailyPlan {
  DailyDate date;
  std::uint64_t seed = 0;
  LevelHardness hardness = LevelHardness::EASY;
  int winLowPercent = 85;  // share of proof plays won, inclusive bounds
  int winHighPercent = 100;
  int star3LowPercent = 5;  // share of proof plays reaching Star3
  int star3HighPercent = 35;
};

class DailyGenerator {
 public:
  // Easy on Monday and Tuesday, normal from Wednesday to Friday, hard at the weekend.
  static DailyPlan PlanOf(const DailyDate& date);

  // Candidate `index` of the day, its moves shifted by `movesShift` (the maker's correction after a
  // candidate proved too easy or too hard). The thresholds are placeholders until proven (50, 100, 150).
  static LevelInfo Candidate(const DailyPlan& plan, int index, int movesShift = 0);

  // The level number a daily record carries: the date's number, which no shipped level uses.
  static int LevelNumber(const DailyDate& date) { return date.Number(); }
};

}  // namespace velvoria

#pragma once
// The board's door to the player's progress: what the first move of a level pays (the picked start
// boosters and a life) and where a finished level's result is stored. The board owns one and calls it at
// the first move and at the end of a won level.

#include "game/model/LevelInfo.h"

namespace velvoria {

class LevelProgress {
 public:
  // The first move of `level` was made: the picked start boosters that the level does not lock are paid
  // and a life is reserved.
  void PayForLevelStart(const LevelInfo& level);
  // One in-level booster used up.
  void SpendBooster(BoosterType type);
  // A won level's finale begins: the life reserved at its start is given back.
  void OnLevelComplete();
  // A won level's result: best score and stars, and the next level unlocked.
  void StoreResult(int levelNumber, int score, int stars);
};

}  // namespace velvoria

#include "game/progress/LevelProgress.h"

namespace velvoria {

// Inventory and lives are kept once the player data store exists; until then the first move is free.
void LevelProgress::PayForLevelStart(const LevelInfo& level) {
  (void)level;
}

// The booster stock is kept once the player data store exists.
void LevelProgress::SpendBooster(BoosterType type) {
  (void)type;
}

// Lives are kept once the lives manager exists.
void LevelProgress::OnLevelComplete() {}

// Results are stored once the player data store exists.
void LevelProgress::StoreResult(int levelNumber, int score, int stars) {
  (void)levelNumber;
  (void)score;
  (void)stars;
}

}  // namespace velvoria

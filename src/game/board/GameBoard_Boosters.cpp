// GameBoard boosters: the start boosters placed before the first move and the in-level boosters.

#include "game/board/GameBoard.h"

namespace velvoria {

// Placing the picked start boosters comes with the boosters.
void GameBoard::PlaceStartBoosters() {}

// A booster button asks the board to use a booster; that comes with the boosters.
void GameBoard::OnBoosterButtonPressed(BoosterType type) {
  (void)type;
}

// The per-frame work of a booster in use comes with the boosters.
void GameBoard::BoosterUseUpdate() {}

}  // namespace velvoria

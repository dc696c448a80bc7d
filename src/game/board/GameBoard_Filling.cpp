// GameBoard filling: the routine that lets stones fall and new ones enter after every move, and the
// collection cells at the foot of the columns for the COLLECT_ITEMS mission.

#include "engine/core/World.h"
#include "game/board/GameBoard.h"

namespace velvoria {

// Gravity steps and generators come with the filling rules. Until then the routine only gives the
// fill's first step its frame and goes on to the end-of-level decision, as a finished fill does.
engine::Routine GameBoard::FillGameBoard() {
  co_await engine::NextFrame();
  if (State() != GameState::LEVEL_COMPLETE) TryFinishLevel();
}

void GameBoard::FindDropableCells() {
  dropableCells.clear();
  for (int x = 0; x < matrixWidth; ++x) {
    HexaCell* cell = FindDropableCellInColumn(x);
    if (!cell) continue;
    dropableCells.push_back(cell);
    if (DropArrowPref) {
      engine::Node& arrow = DropArrowPref(*this);
      arrow.SetLocalPosition(cell->LocalPosition() - engine::Vec2{0.0f, 0.48f});
    }
  }
}

HexaCell* GameBoard::FindDropableCellInColumn(int x) {
  for (int y = 0; y < matrixHeight; ++y) {
    HexaCell* cell = matrix(y, x);
    if (cell->CanHoldItem() || cell->Type() == CellType::DETSROYABLE_BLOCK ||
        cell->Type() == CellType::BLOCKED_BEE) {
      return cell;
    }
    if (cell->Type() == CellType::NOT_DETSROYABLE_BLOCK) return nullptr;
  }
  return nullptr;
}

}  // namespace velvoria

// GameBoard hints: the idle countdown to showing a possible move.

#include "game/board/GameBoard.h"

namespace velvoria {

// Showing a possible move after hintTime of idleness comes with the hint rules.
void GameBoard::UpdateHintTime() {}

// Finding a possible move comes with the hint rules; until then every board counts as playable.
bool GameBoard::AnyMatchOnGameBoard() {
  return true;
}

// Reshuffling a dead board comes with the hint rules.
engine::Routine GameBoard::ReshaffleItems() {
  co_return;
}

}  // namespace velvoria

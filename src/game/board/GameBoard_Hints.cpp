// GameBoard hints: the idle countdown to showing a possible move, the dead-board test and the reshuffle.

#include "game/board/GameBoard.h"

namespace velvoria {

// Showing a possible move after hintTime of idleness arrives with the hint rules.
void GameBoard::UpdateHintTime() {
  (void)hintTime;
}

// Finding a possible move arrives with the hint rules; until then every board counts as playable.
bool GameBoard::AnyMatchOnGameBoard() {
  return true;
}

// Reshuffling a dead board arrives with the hint rules.
engine::Routine GameBoard::ReshaffleItems() {
  co_return;
}

}  // namespace velvoria

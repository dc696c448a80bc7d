// GameBoard hints: the idle countdown to showing a possible move.

#include "game/board/GameBoard.h"

namespace velvoria {

// Showing a possible move after hintTime of idleness comes with the hint rules.
void GameBoard::UpdateHintTime() {}

}  // namespace velvoria

// GameBoard merging: the resolution of an accepted drop, step after step, and its score.

#include "engine/core/World.h"
#include "game/board/GameBoard.h"

namespace velvoria {

// Resolving the move comes with the merge rules. Until then the move resolves to nothing and the board
// goes on to filling on the next frame.
engine::Routine GameBoard::MoveCommit() {
  co_await engine::NextFrame();
  SetState(GameState::FILLING);
}

// One merge cell's chain of merge steps comes with the merge rules; until then nothing merges.
engine::Routine GameBoard::Merging(HexaCell& mergeCell) {
  (void)mergeCell;
  co_return;
}

}  // namespace velvoria

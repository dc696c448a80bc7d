// GameBoard level end: the decision after every fill, the first move's payments, extra moves, and the
// routines of a won and a lost level.

#include "game/board/GameBoard.h"

namespace velvoria {

// Deciding between winning, losing and playing on arrives with the level-end rules; until then the
// board always plays on.
void GameBoard::TryFinishLevel() {
  SetState(GameState::IDLE);
}

void GameBoard::FirstMoveDone() {
  firstMove = false;
  progress_.PayForLevelStart(levelInfo);
}

// The bonuses, the stored result and the level-complete window arrive with the level-end rules.
engine::Routine GameBoard::FinishLevel() {
  co_return;
}

// The out-of-moves and level-failed windows arrive with the level-end rules.
engine::Routine GameBoard::LevelFailedCoroutine() {
  co_return;
}

// Granting extra moves arrives with the level-end rules.
void GameBoard::OnAdditionalMovesUsed() {}
void GameBoard::OnAddMovesVideoShowed() {}

}  // namespace velvoria

// GameBoard tutorial: starting the level's tutorial when the level-start banner has gone, and its
// messages between moves.

#include "game/board/GameBoard.h"
#include "game/model/LevelOptions.h"

namespace velvoria {

void GameBoard::OnTargetMessageHide() {
  StartTutorialManager(LevelOptions::Level(), cellWidth, cellHeight);
  ShowNexTutorialMessage(currentMoveNumber);
}

// These hand over to the tutorial manager, which comes with the tutorial.
void GameBoard::StartTutorialManager(int level, float width, float height) {
  (void)level;
  (void)width;
  (void)height;
}

void GameBoard::ShowNexTutorialMessage(int move) {
  (void)move;
}

}  // namespace velvoria

// GameBoard quests: what the board reports to the daily quests.

#include "game/board/GameBoard.h"

namespace velvoria {

// Counting destroyed stones of the numbers 1 to 32 comes with the quests.
void GameBoard::AddDestroyStonesQuest(int number) {
  (void)number;
}

}  // namespace velvoria

#include "game/tutorial/TutorialManager.h"

namespace velvoria {

// The messages of the first levels arrive with the tutorial; until then there is none to show.
void TutorialManager::StartTutorialManager(int level, float cellWidth, float cellHeight) {
  (void)level;
  (void)cellWidth;
  (void)cellHeight;
}

void TutorialManager::ShowNexTutorialMessage(int move) {
  (void)move;
}

}  // namespace velvoria

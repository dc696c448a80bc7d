#pragma once
// Whether the running game scene's board takes a player's touch: built, waiting for a move, with the
// level-start banner and its dimmer gone. The board reaches IDLE while the banner still shows, and the
// banner takes the first touch, so a benchmark that drags must wait for this, not for IDLE alone.

#include "game/board/GameBoard.h"
#include "game/ui/GameMenu.h"
#include "game/ui/UIBackground.h"

namespace velvoria::bench {

inline bool BoardPlayable() {
  const GameMenu* menu = GameMenu::Instance;
  if (!menu || menu->IsLevelStartShowing()) return false;
  if (const UIBackground* dim = menu->targetBackground.Get(); dim && dim->ActiveSelf()) return false;
  const GameBoard* board = GameBoard::Instance;
  return board && board->IsBuilt() && board->State() == GameState::IDLE && board->IsSettled();
}

}  // namespace velvoria::bench

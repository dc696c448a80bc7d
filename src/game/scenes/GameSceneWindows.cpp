// The game scene's windows: made here, bottom first, and handed to the game menu's fields. The menu
// skips every request for a window that is not made.

#include "game/scenes/GameScene.h"
#include "game/ui/UIBackground.h"

namespace velvoria {

void BuildGameWindows(GameMenu& menu, engine::UiCanvas& canvas) {
  // The dimmer behind the stacked windows, then the stacked windows.
  menu.background = canvas.AddChild<UIBackground>("Background");

  // The out-of-moves window leaves the stack alone: it comes over a dimmer of its own.
  menu.preFailedBackground = canvas.AddChild<UIBackground>("PreFailedBackground");
}

}  // namespace velvoria

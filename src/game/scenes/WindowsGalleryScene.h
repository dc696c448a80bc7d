#pragma once
// The level windows and small dialogs on one screen (--scene windows), for looking at them in every
// language and size and for trying them by hand: a button per window opens it through the scene menu's
// stack (the out-of-moves window over its own dimmer, outside the stack, as the game screen shows it),
// and each window's buttons close it again. The options window stacks the help book and the quit
// question over itself, as it does in a level. Nothing here changes progress but what the windows
// themselves keep (the options, the rating flag, the difficulty ratings given on the level-end windows,
// the video offer's count).

#include "engine/core/Node.h"
#include "game/ui/SceneMenu.h"
#include "game/ui/WindowFacebookInfo.h"
#include "game/ui/WindowGameComplete.h"
#include "game/ui/WindowHelp.h"
#include "game/ui/WindowLevelComplete.h"
#include "game/ui/WindowLevelFailed.h"
#include "game/ui/WindowOptions.h"
#include "game/ui/WindowPreFailed.h"
#include "game/ui/WindowPreQuitMessage.h"
#include "game/ui/WindowQuit.h"
#include "game/ui/WindowRate.h"

namespace velvoria {

class WindowsGalleryMenu : public SceneMenu {
 public:
  WindowsGalleryMenu() : SceneMenu("WindowsGalleryMenu") {}

  WindowLevelComplete* levelComplete = nullptr;
  WindowGameComplete* gameComplete = nullptr;
  WindowPreFailed* preFailed = nullptr;
  WindowLevelFailed* levelFailed = nullptr;
  WindowOptions* options = nullptr;
  WindowHelp* help = nullptr;
  WindowPreQuitMessage* preQuit = nullptr;
  WindowRate* rate = nullptr;
  WindowQuit* quit = nullptr;
  WindowFacebookInfo* facebookInfo = nullptr;
  UIBackground* preFailedBackground = nullptr;

  // The out-of-moves window, outside the stack over its own dimmer.
  void ShowPreFailed();
  void HidePreFailed();

 protected:
  bool OnBack() override;
};

void BuildWindowsGalleryScene(engine::Node& sceneRoot);

}  // namespace velvoria

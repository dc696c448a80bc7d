// The game scene's windows: made here, bottom first, and handed to the game menu's fields. The menu
// skips every request for a window that is not made.

#include "game/scenes/GameScene.h"
#include "game/ui/PlayWindow.h"
#include "game/ui/UIBackground.h"
#include "game/ui/WindowBoosterInfo.h"
#include "game/ui/WindowBoosterShop.h"
#include "game/ui/WindowGoldShop.h"
#include "game/ui/WindowLifeShop.h"

namespace velvoria {

void BuildGameWindows(GameMenu& menu, engine::UiCanvas& canvas) {
  // The dimmer behind the stacked windows, then the stacked windows.
  menu.background = canvas.AddChild<UIBackground>("Background");
  // The shops and the two booster-info windows (before the level and during it).
  menu.lifesShopWindow = canvas.AddChild<WindowLifeShop>();
  menu.goldShopWindow = canvas.AddChild<WindowGoldShop>();
  menu.boostersShopWindow = canvas.AddChild<WindowBoosterShop>();
  menu.preLevelInfoWindow = canvas.AddChild<WindowBoosterInfo>("WindowPreLevelBoosterInfo");
  menu.inGameInfoWindow = canvas.AddChild<WindowBoosterInfo>("WindowInGameBoosterInfo");

  // The play window of "try again": play starts the level anew, closing goes to the map.
  auto& play = canvas.AddChild<PlayWindow>();
  engine::NodeRef<GameMenu> self(menu);
  play.onPlay = [self] {
    if (GameMenu* m = self.Get()) m->OnPlayButton();
  };
  play.onClose = [self] {
    if (GameMenu* m = self.Get()) m->OnClosePlayWindow();
  };
  play.onBoosterShop = [self](BoosterType type) {
    if (GameMenu* m = self.Get()) m->ShowBoosterShop(type);
  };
  play.onBoosterInfo = [self] {
    if (GameMenu* m = self.Get()) m->ShowPreLevelBoosterInfo();
  };
  menu.playWindow = play;

  // The out-of-moves window leaves the stack alone: it comes over a dimmer of its own.
  menu.preFailedBackground = canvas.AddChild<UIBackground>("PreFailedBackground");
}

}  // namespace velvoria

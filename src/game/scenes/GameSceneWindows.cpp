// The game scene's windows: made here, bottom first, and handed to the game menu's fields. The menu
// skips every request for a window that is not made.

#include "engine/core/NodeRef.h"
#include "game/scenes/GameScene.h"
#include "game/ui/GameMenu.h"
#include "game/ui/PlayWindow.h"
#include "game/ui/UIBackground.h"
#include "game/ui/WindowBoosterInfo.h"
#include "game/ui/WindowBoosterShop.h"
#include "game/ui/WindowGoldShop.h"
#include "game/ui/WindowHelp.h"
#include "game/ui/WindowLevelComplete.h"
#include "game/ui/WindowLevelFailed.h"
#include "game/ui/WindowLifeShop.h"
#include "game/ui/WindowOptions.h"
#include "game/ui/WindowPreFailed.h"
#include "game/ui/WindowPreQuitMessage.h"

namespace velvoria {

void BuildGameWindows(GameMenu& menu, engine::UiCanvas& canvas) {
  // A window button's handler: the menu's operation, while the menu lives.
  const auto call = [self = engine::NodeRef<GameMenu>(menu)](void (GameMenu::*operation)()) {
    return [self, operation] {
      if (GameMenu* m = self.Get()) (m->*operation)();
    };
  };

  // The out-of-moves window leaves the stack alone: it comes over a dimmer of its own. It is made first,
  // so that the booster shop it opens, a stacked window, comes over it with the stack's dimmer.
  menu.preFailedBackground = canvas.AddChild<UIBackground>("PreFailedBackground");
  auto& offer = canvas.AddChild<WindowPreFailed>();
  offer.onAddBoosterButton.Add(call(&GameMenu::OnAddBoosterButton));
  offer.onWatchVideoButton.Add(call(&GameMenu::OnWatchVideoButton));
  offer.onCloseButton.Add(call(&GameMenu::OnClosePrefailedButton));
  menu.windowPreFailed = offer;

  // The dimmer behind the stacked windows, then the stacked windows.
  menu.background = canvas.AddChild<UIBackground>("Background");
  // The shops and the two booster-info windows (before the level and during it).
  menu.lifesShopWindow = canvas.AddChild<WindowLifeShop>();
  menu.goldShopWindow = canvas.AddChild<WindowGoldShop>();
  menu.boostersShopWindow = canvas.AddChild<WindowBoosterShop>();
  menu.preLevelInfoWindow = canvas.AddChild<WindowBoosterInfo>("WindowPreLevelBoosterInfo");
  menu.inGameInfoWindow = canvas.AddChild<WindowBoosterInfo>("WindowInGameBoosterInfo");

  // The pause: the options with help and leaving the level.
  auto& options = canvas.AddChild<WindowOptions>();
  options.ShowLevelButtons(true);
  options.onCloseButton.Add(call(&GameMenu::OnClosePauseButton));
  options.onHelpButton.Add(call(&GameMenu::OnHelpButton));
  options.onQuitButton.Add(call(&GameMenu::OnQuitButton));
  menu.windowOptions = options;
  auto& help = canvas.AddChild<WindowHelp>();
  help.onCloseButton.Add(call(&GameMenu::CloseCurrentWindow));
  menu.windowHelp = help;
  auto& quit = canvas.AddChild<WindowPreQuitMessage>();
  quit.onCloseButton.Add(call(&GameMenu::OnQuitCloseButton));
  quit.onOkButton.Add(call(&GameMenu::OnQuitOkButton));
  quit.onTryAgainButton.Add(call(&GameMenu::OnQuitTryAgainButton));
  menu.windowPreQuitMessage = quit;

  // The level's end.
  auto& complete = canvas.AddChild<WindowLevelComplete>();
  complete.onNextButton.Add(call(&GameMenu::OnCompleteNextButton));
  complete.onCloseButton.Add(call(&GameMenu::OnCompleteCloseButton));
  menu.windowLevelComplete = complete;
  auto& failed = canvas.AddChild<WindowLevelFailed>();
  failed.onCloseButton.Add(call(&GameMenu::OnCloseLevelFailedButton));
  failed.onTryAgainButton.Add(call(&GameMenu::OnTryAgainButton));
  menu.windowLevelFailed = failed;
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
}

}  // namespace velvoria

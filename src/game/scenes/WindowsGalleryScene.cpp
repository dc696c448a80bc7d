/*
 * Builds one canvas with a menu, a grid of buttons, ten windows and two dimmers, and joins them
 * through callbacks. A button press looks its window up in the menu by way of a table; the
 * out-of-moves window then goes to ShowPreFailed and the others to the menu's ShowWindow. Buttons
 * inside the windows lead back to CloseCurrentWindow or HidePreFailed. The menu's window pointers
 * start as null, so the windows must be made before their buttons are wired and before the final
 * loop hands them to HoldWindow.
 */
#include "game/scenes/WindowsGalleryScene.h"

#include "engine/core/NodeRef.h"
#include "engine/core/World.h"
#include "engine/render/ScreenFill.h"
#include "engine/ui/UiCanvas.h"
#include "game/model/LevelCatalogue.h"
#include "game/model/LevelOptions.h"
#include "game/services/AdsManager.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

using engine::Color;
using engine::Vec2;
using namespace ui;

// A press is dropped while the menu reports windows moving or when this window is already up, so a
// repeated press cannot restart its entrance.
void WindowsGalleryMenu::ShowPreFailed() {
  if (IsWindowsMoving() || preFailed->IsActive()) return;
  preFailedBackground->Show();
  preFailed->ShowWindow(WinAnimDirection::FROM_TOP);
}

// Looks only at this window's own movement: a call while it still slides is dropped, not queued.
// The dimmer and the window start to leave in the same call.
void WindowsGalleryMenu::HidePreFailed() {
  if (preFailed->IsMoving() || !preFailed->IsActive()) return;
  preFailedBackground->Hide();
  preFailed->HideWindow(WinAnimDirection::TO_BOTTOM);
}

// The out-of-moves window is not on the stack, so it is handled before the base class. The key
// counts as used even when HidePreFailed declines because the window is still moving; otherwise
// the same press would go on to the stack.
bool WindowsGalleryMenu::OnBack() {
  if (preFailed->IsActive()) {
    HidePreFailed();
    return true;
  }
  return SceneMenu::OnBack();
}

void BuildWindowsGalleryScene(engine::Node& root) {
  auto& back = root.AddChild<engine::ScreenFill>("Backdrop", Color::Rgb(0x232448));
  back.space = engine::DrawSpace::Interface;
  back.sortingLayer = -10;
  auto& canvas = root.AddChild<engine::UiCanvas>("WindowsCanvas");
  auto& menu = canvas.AddChild<WindowsGalleryMenu>();
  AddImage(canvas, "Logo", "logo", {420, 262}, {0, 760});

  // A button per window, in two columns under the logo (the dimmers and windows cover them).
  using Pick = AnimatedWindow* (*)(WindowsGalleryMenu&);
  // The window is given as a function rather than a pointer, because the table is a compile-time
  // constant and the windows do not exist until later in the build.
  struct Entry {
    const char* button;
    const char* key;
    Pick window;
  };
  static constexpr Entry kEntries[] = {
      {"ShowWindowLevelComplete", "LevelComplete",
       [](WindowsGalleryMenu& m) -> AnimatedWindow* { return m.levelComplete; }},
      {"ShowWindowPreFailed", "OutOfMoves",
       [](WindowsGalleryMenu& m) -> AnimatedWindow* { return m.preFailed; }},
      {"ShowWindowLevelFailed", "LevelFailed",
       [](WindowsGalleryMenu& m) -> AnimatedWindow* { return m.levelFailed; }},
      {"ShowWindowGameComplete", "GameCompleteTitle",
       [](WindowsGalleryMenu& m) -> AnimatedWindow* { return m.gameComplete; }},
      {"ShowWindowOptions", "Options", [](WindowsGalleryMenu& m) -> AnimatedWindow* { return m.options; }},
      {"ShowWindowHelp", "HowToPlay", [](WindowsGalleryMenu& m) -> AnimatedWindow* { return m.help; }},
      {"ShowWindowPreQuitMessage", "QuitLevelTitle",
       [](WindowsGalleryMenu& m) -> AnimatedWindow* { return m.preQuit; }},
      {"ShowWindowRate", "Rate", [](WindowsGalleryMenu& m) -> AnimatedWindow* { return m.rate; }},
      {"ShowWindowQuit", "Quit", [](WindowsGalleryMenu& m) -> AnimatedWindow* { return m.quit; }},
      {"ShowWindowFacebookInfo", "FriendsTitle",
       [](WindowsGalleryMenu& m) -> AnimatedWindow* { return m.facebookInfo; }},
  };
  for (std::size_t i = 0; i < std::size(kEntries); ++i) {
    const Entry& e = kEntries[i];
    // Even entries go left and odd ones right, and the whole-number division i / 2 gives the row.
    // Entry 5 lands at x 250, y 440 - 190 * 2 = 60; the last, entry 9, at x 250, y -320.
    const Vec2 at{i % 2 == 0 ? -250.0f : 250.0f, 440.0f - 190.0f * float(i / 2)};
    AddPillButton(canvas, e.button, "ui_button_blue", e.key, {470, 160}, at, [&menu, pick = e.window] {
      // Read at the press, not when the button is made: at that point the menu's pointers are
      // still null.
      AnimatedWindow* window = pick(menu);
      if (window == menu.preFailed)
        menu.ShowPreFailed();
      else
        menu.ShowWindow(*window);
    });
  }

  // The dimmers and the windows over them.
  auto& dim = canvas.AddChild<UIBackground>();
  menu.background = dim;
  menu.levelComplete = &canvas.AddChild<WindowLevelComplete>();
  menu.gameComplete = &canvas.AddChild<WindowGameComplete>();
  menu.levelFailed = &canvas.AddChild<WindowLevelFailed>();
  menu.options = &canvas.AddChild<WindowOptions>();
  menu.help = &canvas.AddChild<WindowHelp>();
  menu.preQuit = &canvas.AddChild<WindowPreQuitMessage>();
  menu.rate = &canvas.AddChild<WindowRate>();
  menu.quit = &canvas.AddChild<WindowQuit>();
  menu.facebookInfo = &canvas.AddChild<WindowFacebookInfo>();
  // A dimmer of its own, so showing or hiding the out-of-moves window leaves the shared one as it
  // is.
  menu.preFailedBackground = &canvas.AddChild<UIBackground>("PreFailedBackground");
  menu.preFailed = &canvas.AddChild<WindowPreFailed>();

  // A won level shows two of its three stars.
  if (const LevelInfo* level = LevelCatalogue::Default().Find(LevelOptions::Level()))
    WindowLevelComplete::Score = level->Star2;

  // One handler serves many buttons because it names no window: it asks the menu to close the
  // current one. It refers to the menu, a child of the canvas, and so stays usable after this
  // function returns.
  const auto close = [&menu] { menu.CloseCurrentWindow(); };
  menu.levelComplete->onNextButton.Add(close);
  menu.levelComplete->onCloseButton.Add(close);
  menu.gameComplete->onCloseButton.Add(close);
  menu.levelFailed->onCloseButton.Add(close);
  menu.levelFailed->onTryAgainButton.Add(close);
  menu.options->onCloseButton.Add(close);
  menu.options->ShowLevelButtons(true);
  menu.options->onHelpButton.Add([&menu] { menu.ShowWindow(*menu.help); });
  menu.options->onQuitButton.Add([&menu] { menu.ShowWindow(*menu.preQuit); });
  menu.help->onCloseButton.Add(close);
  menu.preQuit->onCloseButton.Add(close);
  // There is no level to leave here, so each answer to the quit question merely closes it.
  menu.preQuit->onOkButton.Add(close);
  menu.preQuit->onTryAgainButton.Add(close);
  menu.rate->onCloseButton.Add(close);
  menu.quit->onCloseButton.Add(close);
  menu.quit->onYesButton.Add([&menu] {
    // The quit service may be unset; then, or without a world, the press does nothing and the
    // window stays open.
    if (menu.GetWorld() && menu.W().GetServices().quit) menu.W().GetServices().quit();
  });
  menu.facebookInfo->onCloseButton.Add(close);
  const auto hidePreFailed = [&menu] { menu.HidePreFailed(); };
  menu.preFailed->onAddBoosterButton.Add(hidePreFailed);
  // The video offer plays a rewarded video as the game screen does; watched to its end, the window goes.
  menu.preFailed->onWatchVideoButton.Add([self = engine::NodeRef<WindowsGalleryMenu>(&menu)] {
    AdsMediator::AdsManager* ads = AdsMediator::AdsManager::Instance;
    // Checked first because a show with nothing loaded never runs its callback.
    if (!ads || !ads->IsRewardedVideoLoaded()) return;
    ads->ShowRewardedVideo([self](bool watched) {
      // The result can come frames later, when the menu may be gone, hence the node reference
      // instead of a plain one. A video stopped early leaves the window open.
      if (watched && self) self->HidePreFailed();
    });
  });
  menu.preFailed->onCloseButton.Add(hidePreFailed);

  // Must follow the assignments above, since each table function's result is dereferenced here.
  for (const Entry& e : kEntries) menu.HoldWindow(*e.window(menu));
  menu.AnswerBackKeyOf(canvas);
}

}  // namespace velvoria

#pragma once
// The window stack of a scene's menu (the start, map and game menus derive from it, and so does the
// widget gallery's): the open windows in a last-in-first-out stack, the dimming background behind them,
// and the rule that every window request is refused while any of the menu's windows is still moving.
// Showing a window over another slides the earlier one out to the left and the new one in from the
// right; closing brings the earlier one back from the left (its set-up runs again). The menu also
// answers its canvas's back key while no window moves and no button press plays. Requests that are
// refused are dropped, not queued.

#include <string>
#include <vector>

#include "engine/core/NodeRef.h"
#include "engine/ui/UiCanvas.h"
#include "game/ui/AnimatedWindow.h"
#include "game/ui/UIBackground.h"

namespace velvoria {

class SceneMenu : public engine::Node {
 public:
  explicit SceneMenu(std::string name);

  // The dimming background behind the windows (may be null).
  engine::NodeRef<UIBackground> background;

  // The scene's window references: windows the menu holds; those that count as moving are watched by
  // IsWindowsMoving (the social windows of the start and map menus do not count).
  void HoldWindow(AnimatedWindow& window, bool countsAsMoving = true);
  // The canvas whose back key the menu answers (the scene's); the menu hooks its OnBack to it.
  void AnswerBackKeyOf(engine::UiCanvas& canvas);

  // The stack.
  void ShowWindow(AnimatedWindow& window);  // push and show
  void CloseCurrentWindow();                // pop and hide
  void CloseAllWindows();                   // the top window closes; those below are forgotten
  bool IsWindowsMoving() const;
  AnimatedWindow* CurrentWindow() const;
  // The stacked windows, bottom first.
  std::vector<AnimatedWindow*> Stack() const;
  // The windows shown, bottom first: the stack, then any held window open outside it.
  std::vector<AnimatedWindow*> OpenWindows() const;
  // Every window the menu holds, in the order it was given them.
  std::vector<AnimatedWindow*> HeldWindows() const;

  // The directional operations only call the window's ShowWindow or HideWindow with their direction.
  void AppearFromTop(IAnimatedWindow& window) { window.ShowWindow(WinAnimDirection::FROM_TOP); }
  void AppearFromLeft(IAnimatedWindow& window) { window.ShowWindow(WinAnimDirection::FROM_LEFT); }
  void AppearFromRight(IAnimatedWindow& window) { window.ShowWindow(WinAnimDirection::FROM_RIGHT); }
  void HideToTop(IAnimatedWindow& window) { window.HideWindow(WinAnimDirection::TO_TOP); }
  void HideToLeft(IAnimatedWindow& window) { window.HideWindow(WinAnimDirection::TO_LEFT); }
  void HideToRight(IAnimatedWindow& window) { window.HideWindow(WinAnimDirection::TO_RIGHT); }

  // The player asked to leave the game (window closed, Ctrl+Q): true when the menu opened its quit window
  // to ask first; false lets the game end (no quit window, or it is open already).
  virtual bool OnQuitRequest() { return false; }

  // The first of the menus in a scene's tree, or null.
  static SceneMenu* FindIn(engine::Node& root);

 protected:
  // Hooks of the menus that add to the stack's rules. Each runs inside the request that calls it.
  // After a show request was accepted (every one, also over open windows): the game menu's input blocker.
  virtual void OnWindowRequestAccepted() {}
  // Before the first window of an empty stack is shown: the map menu hides its map buttons.
  virtual void OnFirstWindowOpening() {}
  // After the last window was closed: the map's buttons back, the game menu's blocker off.
  virtual void OnLastWindowClosed() {}
  // The back key went down, no window moves and no button press plays; true when it was used. By
  // default it closes the current window, if there is one.
  virtual bool OnBack();

 private:
  void Prune();

  struct Held {
    engine::NodeRef<AnimatedWindow> window;
    bool countsAsMoving;
  };
  std::vector<engine::NodeRef<AnimatedWindow>> activeWindows_;
  std::vector<Held> windows_;
};

}  // namespace velvoria

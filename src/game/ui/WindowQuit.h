#pragma once
// The confirmation before closing the application (start and map scenes): "Yes" is the scene menu's
// confirm, which quits the game; "No" and the close button close the window. Both are bound by the scene.

#include "engine/ui/UiEvent.h"
#include "game/ui/AnimatedWindow.h"

namespace velvoria {

class WindowQuit : public AnimatedWindow {
 public:
  WindowQuit();
  std::string_view ClassName() const override { return "WindowQuit"; }

  // "Yes": the menu's confirm (MapMenu::OnQuitYesButton, StartMenu::OnQuitOkBatton).
  engine::UiEvent<> onYesButton;
  // "No" and the close button: the menu's CloseCurrentWindow.
  engine::UiEvent<> onCloseButton;
};

}  // namespace velvoria

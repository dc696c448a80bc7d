#pragma once
// The map's final window, opened once the player has completed the map's last level for the first time:
// congratulations under three stars, and an OK button that closes it. It has no set-up of its own.

#include "engine/ui/UiEvent.h"
#include "game/ui/AnimatedWindow.h"

namespace velvoria {

class WindowGameComplete : public AnimatedWindow {
 public:
  WindowGameComplete();
  std::string_view ClassName() const override { return "WindowGameComplete"; }

  // The OK and close buttons, bound by the scene to its menu's CloseCurrentWindow.
  engine::UiEvent<> onCloseButton;
};

}  // namespace velvoria

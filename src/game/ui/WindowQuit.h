#pragma once
// The confirmation before closing the application (start and map scenes): "Yes" quits the game through
// the platform's quit (and tells the scene, onQuitConfirmed, first), "No" and the close button close it.

#include "engine/ui/UiEvent.h"
#include "game/ui/AnimatedWindow.h"

namespace velvoria {

class WindowQuit : public AnimatedWindow {
 public:
  WindowQuit();
  std::string_view ClassName() const override { return "WindowQuit"; }

  // "No" and the close button, bound by the scene to its menu's CloseCurrentWindow.
  engine::UiEvent<> onCloseButton;
  // Heard just before the application quits.
  engine::UiEvent<> onQuitConfirmed;

  // The confirm button: the application ends at the end of this frame.
  void OnQuitButton();
};

}  // namespace velvoria

#pragma once
// The friends window of the start and map scenes: playing with friends is coming, there is nothing to
// connect to yet; the OK and close buttons close it. No set-up of its own.

#include "engine/ui/UiEvent.h"
#include "game/ui/AnimatedWindow.h"

namespace velvoria {

class WindowFacebookInfo : public AnimatedWindow {
 public:
  WindowFacebookInfo();
  std::string_view ClassName() const override { return "WindowFacebookInfo"; }

  // OK and close, bound by the scene to its menu's CloseCurrentWindow.
  engine::UiEvent<> onCloseButton;
};

}  // namespace velvoria

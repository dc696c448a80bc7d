#pragma once
// The booster-info window: each booster's picture, name and what it does. It only shows and hides.

#include "game/ui/AnimatedWindow.h"

namespace velvoria {

class WindowBoosterInfo : public AnimatedWindow {
 public:
  explicit WindowBoosterInfo(std::string name = "WindowBoosterInfo");
  std::string_view ClassName() const override { return "WindowBoosterInfo"; }
};

}  // namespace velvoria

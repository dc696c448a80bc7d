#pragma once
// One button of the booster bar: a slot frame (its look: normal, active while its booster is in use,
// locked), the booster's icon on it and the badge with the count owned or a plus sign. Pressing it runs
// the bar's handler after the press animation.

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace velvoria {

class BoosterButton : public engine::Button {
 public:
  BoosterButton(std::string name, std::string icon, std::function<void()> action);

  std::string normalSprite = "ui_booster_slot";
  std::string lockedSprite = "ui_booster_slot_locked";
  std::string activeSprite = "ui_booster_slot_active";
  engine::Image* image;       // the slot frame
  engine::Image* countImage;  // the badge
  engine::Label* countText;   // the number on the badge

  void SetNormalState();
  void SetActiveState();
  void SetLockedState();
  bool IsActiveState() const { return image->sprite == activeSprite; }
};

}  // namespace velvoria

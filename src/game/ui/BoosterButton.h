#pragma once
// One button of the booster bar: a slot frame (its look: normal, active while its booster is in use,
// locked), the booster's icon on it and the badge with the count owned or a plus sign; while active a
// cancel mark stands in for the badge, since a tap on the button then puts the booster back. Pressing it
// runs the bar's handler after the press animation.

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace velvoria {

class ButtonAnimation;

class BoosterButton : public engine::Button {
 public:
  BoosterButton(std::string name, std::string icon, std::function<void()> action);

  std::string normalSprite = "ui_booster_slot";
  std::string lockedSprite = "ui_booster_slot_locked";
  std::string activeSprite = "ui_booster_slot_active";
  engine::Image* image;       // the slot frame
  engine::Image* countImage;  // the badge
  engine::Label* countText;   // the number on the badge
  engine::Image* cancelMark;  // in the badge's place while active

  void SetNormalState();
  void SetActiveState();
  void SetLockedState();
  bool IsActiveState() const { return image->sprite == activeSprite; }
  // The press animation is playing (its handler runs when it ends).
  bool Pressing() const;

 private:
  void ShowCancelMark(bool show);
  ButtonAnimation* press_;
};

}  // namespace velvoria

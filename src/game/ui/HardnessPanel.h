#pragma once
// The info panel beside the rating panel of the level-end windows: the average difficulty the player
// has given the level on this device (one decimal, "3.5") and how many ratings it comes from, with a
// reset button that takes two presses: the first only arms it (the button turns blue and asks to be
// sure), the second clears the level's rating, hides the button and shows the cleared values.

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiNode.h"
#include "game/ui/LocalisedLabel.h"

namespace velvoria {

class HardnessPanel : public engine::UiNode {
 public:
  // `prefix` starts the name of its reset button ("Complete" gives "CompleteHardnessReset").
  HardnessPanel(const std::string& prefix, engine::Vec2 size);

  // Shows `level`'s rating as it is stored, with the reset button shown and not armed.
  void Enable(int level);
  void OnResetButton();

  // An average as the panel writes it: one decimal, rounded half away from zero, a point whatever the
  // language ("3.5", "0.0").
  static std::string FormatAverage(float average);

  int Level() const { return level_; }

  engine::Label* textStars = nullptr;
  engine::Label* ratesText = nullptr;
  std::string greenButtonSpr = "ui_button_green";
  std::string blueButtonSpr = "ui_button_blue";
  engine::Button* buttonImage = nullptr;  // the reset button
  bool resetPushedOnce = false;

 private:
  void ShowTexts();

  LocalisedLabel* buttonWord_ = nullptr;
  int level_ = 0;
};

}  // namespace velvoria

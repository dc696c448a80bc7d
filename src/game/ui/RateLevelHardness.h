#pragma once
// The rating panel of the level-end windows: five stars and a rate button with which the player rates
// how hard the level just played was (1 to 5 stars), stored on this device (LevelHardnessRating). One
// rating per showing: the window starts the panel afresh (Begin) every time it opens. Until a star is
// chosen the rate button cannot be pressed; once rated, the button gives way to a thank-you (or, when
// the rating could not be kept, to a message saying so) and the stars stay as chosen.

#include <array>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiNode.h"
#include "game/ui/LocalisedLabel.h"

namespace velvoria {

class RateLevelHardness : public engine::UiNode {
 public:
  // `prefix` starts the names of its buttons ("Complete" gives "CompleteHardnessStar1" ...
  // "CompleteHardnessRate"), so that each window's panel can be pressed by name.
  RateLevelHardness(const std::string& prefix, engine::Vec2 size);

  // Starts the panel for `level`: no star chosen, every star dark, the rate button shown and not
  // pressable, no thank-you.
  void Begin(int level);

  // The star buttons pass 1 to 5: lights stars 1 to `star` and lets the rate button be pressed.
  // Ignored once rated, and for a value outside 1 to 5.
  void OnStarButton(int star);
  // Stores the rating of the chosen stars; ignored while no star is chosen and once rated.
  void OnRateButton();

  // Raised after a rating was given (kept or not), for the info panel beside it to show it.
  engine::UiEvent<> onRated;

  int Level() const { return level_; }
  // Why the last rating could not be kept (the store's own words), empty when it was.
  const std::string& Failure() const { return failure_; }

  std::string activeStar = "ui_reward_star";
  std::string notActiveStar = "ui_reward_star_empty";
  std::array<engine::Image*, 5> starImages{};  // starImage1 ... starImage5
  engine::Button* rateButton = nullptr;
  LocalisedLabel* ratedText = nullptr;
  LocalisedLabel* questionText = nullptr;  // gives way to ratedText once rated
  engine::Image* ratedMark = nullptr;      // a tick where the rate button was, once kept
  int stars = 0;
  bool rated = false;

 private:
  void ShowStars(int lit);

  int level_ = 0;
  std::string failure_;
};

}  // namespace velvoria

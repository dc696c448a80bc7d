#pragma once
// The stars-reward window: the next step of the map's stars ladder, the stars collected against its
// threshold, and its claim button once it is reached; after the last step, the all-collected view. A
// claim shows the reward popup with what the step gave and sets the window up for the following step.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/meta/MetaData.h"
#include "game/ui/AnimatedWindow.h"
#include "game/ui/LocalisedLabel.h"

namespace velvoria {

class WindowStarsReward : public AnimatedWindow {
 public:
  // The steps of map 1 (the shipped record when null; without one the window shows nothing to claim).
  explicit WindowStarsReward(const MapInfo* map = nullptr);
  std::string_view ClassName() const override { return "WindowStarsReward"; }

  engine::Label* targetStarsText = nullptr;
  engine::Image* progressBar = nullptr;  // the stars collected towards the reward (SetBar)
  engine::Image* fillImage = nullptr;
  engine::Label* currentStarsText = nullptr;
  engine::Label* starsLeftText = nullptr;
  engine::UiNode* starsLeftTextGO = nullptr;
  engine::UiNode* rewardText = nullptr;
  engine::Button* claimButton = nullptr;
  engine::Image* rewardImage = nullptr;
  engine::Label* rewardCount = nullptr;
  const MapInfo* mapInfo = nullptr;
  int currentStars = 0;

  void OnClaimButton();

 protected:
  void SetUp() override;
};

// The map's stars-reward button: the stars against the next step's threshold, a bar filling toward it,
// and a glow with a pulsing star once the step is reached. Once every step is claimed it shows the
// stars against all stars of the map, the bar full and no glow. Made on its own it is a button with its
// star whose press runs onPressed (the map's OnStarsRewardButton) or, without one, opens the scene's
// stars-reward window; given the map's corner button, it adds the count and the bar beside that button
// and pulses its icon, and the press stays the map's.
class StarsRewardButton : public engine::UiNode {
 public:
  explicit StarsRewardButton(const MapInfo* map = nullptr, engine::Button* mapButton = nullptr);

  engine::Label* starsRewardText = nullptr;
  engine::Image* starsBar = nullptr;        // the progress bar (SetBar)
  engine::UiNode* starsFillMask = nullptr;  // as wide as the progress; the fill shows through it
  engine::Image* light = nullptr;
  engine::ClipPlayer* imageAnimation = nullptr;
  engine::Image* image = nullptr;
  float startWidth = 0.0f;
  std::function<void()> onPressed;

  void Setup();
  void Awake() override;

 private:
  const MapInfo* map_;
};

}  // namespace velvoria

#pragma once
// The last stop before a level, in the map and game scenes alike: the level's number and difficulty,
// the stars already earned, the mission and its targets, and the three start boosters (line, cross,
// colour bomb) the player may pick for this attempt. Its set-up reads the level to play, its level
// record and the stored counts every time it shows; the picks live in LevelOptions. What its buttons
// lead to (play, close, the booster shop, the booster info) belongs to the scene's menu, which sets the
// hooks below; a hook left empty makes its button do nothing.

#include <array>
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/model/Enums.h"
#include "game/ui/AnimatedWindow.h"
#include "game/ui/LocalisedLabel.h"

namespace velvoria {

class PlayWindow : public AnimatedWindow {
 public:
  PlayWindow();
  std::string_view ClassName() const override { return "PlayWindow"; }

  // The scene's answers to the window's buttons.
  std::function<void()> onPlay;
  std::function<void()> onClose;
  std::function<void(BoosterType)> onBoosterShop;
  std::function<void()> onBoosterInfo;

  // The three booster buttons.
  void OnLineBoosterButton();
  void OnCrossBoosterButton();
  void OnColorBombBoosterButton();

  // Scene references, as the window builds them.
  engine::Image* headerNormal = nullptr;
  engine::Image* headerHard = nullptr;
  engine::Image* headerVeryHard = nullptr;
  engine::Label* hardText = nullptr;
  engine::Label* veryHardText = nullptr;
  std::array<engine::Image*, 3> stars{};  // star1 to star3
  LocalisedLabel* missionText = nullptr;
  struct Target {
    engine::UiNode* holder = nullptr;
    engine::Image* image = nullptr;
    engine::Label* count = nullptr;
  };
  std::array<Target, 3> missionTargets{};
  engine::UiNode* scoreHolder = nullptr;
  engine::Label* scoreText = nullptr;
  struct StartBooster {
    engine::Button* button = nullptr;
    engine::UiNode* lock = nullptr;
    engine::Image* image = nullptr;
    engine::Label* count = nullptr;
  };
  std::array<StartBooster, 3> boosters{};  // line, cross, colour bomb
  engine::Button* boosterInfoButton = nullptr;
  LocalisedLabel* boostersCaption = nullptr;

  // The booster states' pictures.
  std::string countBoosterSpr = "ui_badge_count";
  std::string plusBoosterSpr = "ui_badge_plus";
  std::string checkedBoosterSpr = "ui_badge_checked";

 protected:
  void SetUp() override;

 private:
  void OnBoosterButton(int which);
  void ShowBooster(int which, bool locked);
};

// The start boosters in the window's order: their types, stored counts and picks.
BoosterType StartBoosterType(int which);
bool& StartBoosterSelected(int which);

}  // namespace velvoria

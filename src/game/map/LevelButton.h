#pragma once
// One level on the map: a round badge with the level's number, its stars above it, the open or locked
// look of its difficulty, and a glow under the newest level. Pressing it asks the map menu to open the
// level (MapMenu::OnLevelButton); a locked level cannot be pressed and shows no number. Named "Level"
// and the number, so scripts press it by name (press@Level7).

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/model/Enums.h"

namespace velvoria {

// The eight looks of a level button: open and locked per difficulty (the easy pair is never shown:
// easy levels look normal).
struct ButtonSprites {
  std::string easyOpen = "map_level_normal";
  std::string easyClose = "map_level_normal_locked";
  std::string normalOpen = "map_level_normal";
  std::string normalClose = "map_level_normal_locked";
  std::string hardOpen = "map_level_hard";
  std::string hardClose = "map_level_hard_locked";
  std::string veryHardOpen = "map_level_very_hard";
  std::string veryHardClose = "map_level_very_hard_locked";
};

class LevelButton : public engine::Button {
 public:
  explicit LevelButton(int level);

  static constexpr engine::Vec2 kSize{150, 150};

  int levelNumber;
  engine::Node* star1 = nullptr;
  engine::Node* star2 = nullptr;
  engine::Node* star3 = nullptr;
  engine::Button* buttonImage = this;
  engine::Label* levelText = nullptr;
  engine::Button* button = this;
  engine::Node* currentGlow = nullptr;  // shown under the newest level
  LevelHardness Hardness = LevelHardness::NORMAL;
  ButtonSprites buttonSprites;

  // Reads the player's progress: clickable up to LastOpenLevel, the look of the difficulty, the stars.
  void SetUp();
  // The button's click.
  void OnLevelButton();
};

}  // namespace velvoria

#pragma once
// One row of a mission list, as the out-of-moves and level-failed windows show it: the goal's picture,
// the count (green once done, plain while still open) and a tick or an open ring.

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiNode.h"

namespace velvoria {

class MissionUI : public engine::UiNode {
 public:
  explicit MissionUI(std::string name = "MissionUI", engine::Vec2 size = {200.0f, 230.0f});

  std::string checkSprite = "ui_icon_check";
  std::string notCheckSprite = "ui_mission_open";
  engine::Image* missionImage;
  engine::Image* checkImage;
  engine::Label* textDone;
  engine::Label* textNotDone;

  // Fills the row: the goal's picture, its text, and whether it is done.
  void SetMissionUI(const std::string& missionSprite, const std::string& missionText, bool isDone);
};

}  // namespace velvoria

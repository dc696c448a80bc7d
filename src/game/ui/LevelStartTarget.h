#pragma once
// The level-start banner: when it becomes active it slides down to the middle of the screen, states the
// level's goal (a description, the goal pictures with their counts, or the score of one star), waits,
// slides up out of sight and tells the board (TargetMessageHide), which then starts the level's
// tutorial. While it shows, two blockers keep touches from the board and the interface, and the game
// screen ignores the back key. It runs once each time it is activated and ends inactive.

#include <array>
#include <string>

#include "engine/core/NodeRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiNode.h"
#include "game/model/IMissionInfo.h"
#include "game/ui/LocalisedLabel.h"
#include "game/ui/MissionSlots.h"

namespace velvoria {

class LevelStartTarget : public engine::UiNode {
 public:
  explicit LevelStartTarget(std::string name = "LevelStartTarget");

  bool IsActive = false;                         // the banner is showing
  engine::NodeRef<engine::Node> raycastBlocker;  // catches touches meant for the board
  engine::NodeRef<engine::Node> uiBlocker;       // catches touches on the interface
  engine::UiNode* rectTransform;                 // the banner that slides
  MissionSprites sprites;                        // starMissionSprite serves as its starSprite
  std::array<engine::Image*, 3> missionImages{};
  std::array<engine::Label*, 3> missionTexts{};
  engine::Label* missionScoreText;
  LocalisedLabel* descriptionText;
  engine::Vec2 centerPosition{0.0f, 0.0f};
  engine::Vec2 endPosition{0.0f, 2000.0f};
  float moveSpeed = 3500.0f;  // interface units per second

  void OnMissionInit(int star1, int star2, int star3, IMissionInfo* missionInfo);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ShowRoutine();
  void SetBlockers(bool active);
  bool subscribed_ = false;
};

}  // namespace velvoria

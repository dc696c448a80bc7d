#pragma once
// The score bar of the game screen's top bar: the score as a number, a bar that fills towards the
// third star's score, and three star marks along it, placed at the level's thresholds and lit as the
// score passes them (a lit star stays lit for the level). A score of 0 changes nothing.

#include <array>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiNode.h"
#include "game/model/IMissionInfo.h"

namespace velvoria {

class ScoreUI : public engine::UiNode {
 public:
  explicit ScoreUI(std::string name = "ScoreUI", engine::Vec2 size = {560.0f, 190.0f});

  engine::Label* scoreText;
  engine::Image* star1Image;
  engine::Image* star2Image;
  engine::Image* star3Image;
  engine::UiNode* fillTransform;  // scaled horizontally from its left end
  engine::UiNode* starsHolder;    // the stretch of bar the marks stand along
  std::string starSprite = "ui_star";
  int star1 = 0, star2 = 0, star3 = 0;
  int score = 0;
  bool star1Reached = false, star2Reached = false, star3Reached = false;

  void OnMissionInit(int star1, int star2, int star3, IMissionInfo* missionInfo);
  void OnScoreChanged(int newScore);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool subscribed_ = false;
};

}  // namespace velvoria

#pragma once
// The reward popup: up to three won rewards in rows, each with its picture and count, over a glowing
// reward badge ("RewardIdle"); the stars reward shows what a claimed step gave with it.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/meta/Rewards.h"
#include "game/ui/RewardPopup.h"

namespace velvoria {

class WindowReward : public RewardPopup {
 public:
  WindowReward();
  std::string_view ClassName() const override { return "WindowReward"; }

  void ShowRewardMessage(const std::vector<PlayerReward>& rewards);

  struct Row {
    engine::UiNode* row = nullptr;
    engine::Image* image = nullptr;
    engine::Label* text = nullptr;
  };
  Row rows[3];
  engine::Image* chest = nullptr;
  engine::UiNode* rewardGO = nullptr;
  engine::Button* buttonOK = nullptr;
  engine::ClipPlayer* rewardAnimation = nullptr;
};

}  // namespace velvoria

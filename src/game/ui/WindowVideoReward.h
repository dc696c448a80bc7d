#pragma once
// The chest popup of the video chests: the won chest waits to be tapped, bursts open and shows its
// reward with a claim button; or, for a video closed early, only the message to watch to the end. When
// it closes it tells the ladder window.

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/meta/Rewards.h"
#include "game/ui/LocalisedLabel.h"
#include "game/ui/RewardPopup.h"

namespace velvoria {

class WindowVideoReward : public RewardPopup {
 public:
  WindowVideoReward();
  std::string_view ClassName() const override { return "WindowVideoReward"; }

  engine::Button* chestButton = nullptr;  // the tap on the chest
  engine::Image* chestImage = nullptr;
  engine::UiNode* rewardGO = nullptr;
  engine::Image* rewardImage = nullptr;
  engine::Label* countText = nullptr;
  LocalisedLabel* buttonText = nullptr;
  engine::UiNode* watchTotheEnd = nullptr;
  engine::UiNode* tapToOpen = nullptr;
  engine::Button* buttonOK = nullptr;
  engine::Image* explosionEffect = nullptr;
  engine::ClipPlayer* chestAnimation = nullptr;
  // The ladder's OnRewardWindowClosed.
  std::function<void()> onClosed;

  void ShowRewardMessage(const PlayerReward& reward);
  void ShowFailMessage();
  void OnChestTap();
  void CloseWindow() override;

 private:
  engine::Routine Open();
  engine::RoutineHandle opening_;
  bool opened_ = false;
};

}  // namespace velvoria

#pragma once
// The gold shop: 5 gold for each rewarded video watched to its end. After a reward the video button
// makes way for the reward's picture until the shop is opened again.

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/ui/AnimatedWindow.h"

namespace velvoria {

class WindowGoldShop : public AnimatedWindow {
 public:
  WindowGoldShop();
  std::string_view ClassName() const override { return "WindowGoldShop"; }

  engine::Button* VideoButton = nullptr;
  engine::UiNode* AddGoldAnimation = nullptr;
  engine::Label* goldRewardButtonText = nullptr;
  engine::Label* goldRewardText = nullptr;
  int goldReward;

  void OnWatchvideoButton();

 protected:
  void SetUp() override;
};

}  // namespace velvoria

#pragma once
// The gold shop: 5 gold for each rewarded video watched to its end. After a reward the video button
// makes way for the reward's picture until the shop is opened again. Where no ad can ever be shown (the
// desktop) the button gives the gold without a video, once per wait (Shops::goldGiftWait), and while
// the wait runs the shop counts down to the next gold.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/AnimatedWindow.h"
#include "game/ui/LocalisedLabel.h"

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
  // Without ads: the shop's words, the button's coin (its video icon otherwise) and the countdown.
  LocalisedLabel* text = nullptr;
  engine::Image* videoIcon = nullptr;
  engine::Label* giftWaitText = nullptr;

  void OnWatchvideoButton();
  // While open without ads: the countdown runs and the button comes back when the wait is over.
  void Update() override;

 protected:
  void SetUp() override;

 private:
  void ShowGift();
  bool gifted_ = false;  // the gold was given in this visit: its picture stays until the next
  bool withoutAds_ = false;
  std::int64_t giftReadyAt_ = 0;  // when the next gold may be taken, as the shop opened
};

}  // namespace velvoria

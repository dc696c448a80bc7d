#pragma once
// One chest of the video-chest ladder: closed with a video to watch ("CloseVideo"), closed and locked
// while no video can be shown ("CloseNoVideo"), open with its reward ("ChestOpen"), opening just now
// ("ChestOpening") and, after the third chest of a deal, closed but showing what it held ("ShowNotOpen").
// Each state is a trigger of its animator (Animations/VideoRewardButton); the code sets the texts and the
// reward picture.

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/meta/Rewards.h"
#include "game/ui/LocalisedLabel.h"

namespace velvoria {

class VideoRewardButton : public engine::UiNode {
 public:
  // `number` is the chest's number (1 to 9); `press` runs when the chest is pressed.
  VideoRewardButton(int number, std::function<void()> press);

  static constexpr const char* kController = "Animations/VideoRewardButton";

  engine::Image* rewardImage = nullptr;
  engine::Label* textGreen = nullptr;
  engine::Label* textGray = nullptr;
  engine::Animator* animator = nullptr;
  engine::Image* chestImage = nullptr;
  // The video mark of a closed chest; left out where chests open without a video.
  engine::Image* videoBadge = nullptr;
  engine::Button* chest = nullptr;  // the press area

  void SetupCloseReward(bool videoAvailable);
  void SetupOpenReward(const PlayerReward& reward);
  void SetupJustOpenReward(const PlayerReward& reward);
  void ShowNotOpenReward(const PlayerReward& reward);

  // The last trigger set (tests read the chest's look by it).
  const std::string& LastTrigger() const { return lastTrigger_; }

  void Awake() override;

 private:
  void Trigger(const char* name);
  void ShowReward(const PlayerReward& reward, engine::Label& text);
  std::string lastTrigger_;
};

}  // namespace velvoria

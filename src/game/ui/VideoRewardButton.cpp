/*
 * Builds one chest from layered pictures and two captions, and turns each state into a text, a
 * reward picture and one animator trigger. The set-up methods write the texts first and then go
 * through Trigger, which drops a repeat of the last trigger. The look of a state therefore comes
 * from the animator's clips, while this code supplies only what they show.
 */
#include "game/ui/VideoRewardButton.h"

#include "game/services/Localisation.h"
#include "game/ui/MetaWindowParts.h"

namespace velvoria {

using namespace MetaUi;
using engine::Vec2;

VideoRewardButton::VideoRewardButton(int number, std::function<void()> press)
    : UiNode("VideoReward" + std::to_string(number), {270, 300}) {
  AddPicture(*this, "Slot", "ui_row", {260, 290}, {0, 0}, kRowSlice);
  chestImage = &AddPicture(*this, "Chest", "chest_closed", {210, 210}, {0, 30});
  videoBadge = &AddPicture(*this, "Video", "icon_video", {90, 90}, {82, 100});
  rewardImage = &AddPicture(*this, "RewardImage", "", {150, 150}, {0, 50});
  textGreen = &AddNumber(*this, "TextGreen", {240, 70}, {0, -100}, 52, kGreen);
  textGray = &AddNumber(*this, "TextGray", {240, 70}, {0, -100}, 44, kGray);
  // The press area over the whole chest; the states' clips move the pictures under it.
  chest = &AddAnimatedButton(*this, "VideoRewardButton" + std::to_string(number), "", {260, 290},
                             std::move(press));
  // Made last, over the pictures, and drawn clear so that it takes the press without hiding them.
  chest->color = engine::Color::Clear();
}

void VideoRewardButton::Awake() {
  UiNode::Awake();
  // Keeps one animator if Awake runs again.
  if (animator) return;
  animator = &AddChild<engine::Animator>();
  animator->timeMode = engine::AnimationTime::Real;
  animator->UseController(kController);
}

void VideoRewardButton::Trigger(const char* name) {
  // Set up again in the same state, the chest keeps its clip running rather than starting it over.
  if (lastTrigger_ == name) return;
  // Kept as a string, so the test above compares the characters and not the pointers.
  lastTrigger_ = name;
  if (animator) animator->SetTrigger(name);
}

// The caller picks the caption: green for an opened chest, gray for one left closed.
void VideoRewardButton::ShowReward(const PlayerReward& reward, engine::Label& text) {
  rewardImage->sprite = RewardSprite(reward, true);
  text.text = ChestRewardText(reward);
}

void VideoRewardButton::SetupCloseReward(bool videoAvailable) {
  if (videoAvailable) {
    Trigger("CloseVideo");
  } else {
    // The gray caption also carries the reward of ShowNotOpenReward, so it is written anew before
    // its trigger.
    textGray->text = Localisation::GetString("Locked");
    Trigger("CloseNoVideo");
  }
}

void VideoRewardButton::SetupOpenReward(const PlayerReward& reward) {
  ShowReward(reward, *textGreen);
  Trigger("ChestOpen");
}

void VideoRewardButton::SetupJustOpenReward(const PlayerReward& reward) {
  ShowReward(reward, *textGreen);
  Trigger("ChestOpening");
}

void VideoRewardButton::ShowNotOpenReward(const PlayerReward& reward) {
  ShowReward(reward, *textGray);
  Trigger("ShowNotOpen");
}

}  // namespace velvoria

/*
 * One popup serves two outcomes. ShowRewardMessage presents a closed, shaking chest, a tap starts
 * the Open routine, and that routine reveals the reward and finally the button that closes the
 * popup. ShowFailMessage skips the chest and shows the text with the button at once. The object is
 * reused, so both first stop an opening still under way and set the visibility of the parts anew.
 */
#include "game/ui/WindowVideoReward.h"

#include "game/ui/MetaWindowParts.h"

namespace velvoria {

using namespace MetaUi;
using engine::Vec2;

WindowVideoReward::WindowVideoReward() : RewardPopup("WindowVideoReward", {860, 980}) {
  AddPopupFrame(*this, "YourReward");
  explosionEffect = &AddPicture(*this, "Explosion", "fly_bonus_burst", {640, 640}, {0, 90});
  chestButton = &AddAnimatedButton(*this, "ChestTap", "", {420, 420}, [this] { OnChestTap(); });
  chestButton->color = engine::Color::Clear();
  chestButton->SetLocalPosition({0, 90});
  chestImage = &AddPicture(*chestButton, "Chest", "chest_closed", {400, 400}, {0, 0});
  chestAnimation = &chestImage->AddChild<engine::ClipPlayer>();
  chestAnimation->timeMode = engine::AnimationTime::Real;
  chestAnimation->AddClip("Animations/Meta/ChestShake", "ChestShake");
  chestAnimation->AddClip("Animations/Meta/ChestDisapear", "ChestDisapear");
  rewardGO = &AddChild<engine::UiNode>("Reward", Vec2{400, 400});
  rewardGO->SetLocalPosition({0, 110});
  rewardImage = &AddPicture(*rewardGO, "RewardImage", "", {260, 260}, {0, 40});
  countText = &AddNumber(*rewardGO, "Count", {300, 100}, {0, -150}, 76, kGold);
  tapToOpen = &AddWords(*this, "TapToOpen", "TapToOpen", {700, 90}, {0, -200}, 54, kTitle);
  watchTotheEnd = &AddWords(*this, "WatchToTheEnd", "WatchToTheEnd", {720, 240}, {0, 80}, 50, kBody);
  buttonOK = &AddPill(*this, "VideoRewardOk", "ui_button_green", "Claim", {380, 140}, {0, -360},
                      [this] { CloseWindow(); });
  // Null when the button has no such label; each use checks for it.
  buttonText = dynamic_cast<LocalisedLabel*>(buttonOK->Find("Label"));
}

void WindowVideoReward::ShowRewardMessage(const PlayerReward& reward) {
  // An opening left waiting would wake up later and show the reward and the button over the new
  // closed chest.
  StopRoutine(opening_);
  opened_ = false;
  chestButton->visible = true;
  chestButton->SetInteractable(true);
  chestImage->visible = true;
  // Undoes what the clips of an earlier opening may have left on the picture, before the shake
  // starts from a clean pose.
  chestImage->SetLocalScale(1.0f);
  chestImage->SetLocalRotation(0);
  chestImage->alpha = 1.0f;
  chestImage->sprite = "chest_closed";
  chestAnimation->Play("ChestShake");
  tapToOpen->visible = true;
  buttonOK->visible = false;
  rewardGO->visible = false;
  explosionEffect->visible = false;
  watchTotheEnd->visible = false;
  countText->text = "+" + std::to_string(reward.count);
  rewardImage->sprite = RewardSprite(reward, true);
  // The qualifier is needed: in this class plain Open() is the chest routine.
  RewardPopup::Open();
}

void WindowVideoReward::ShowFailMessage() {
  StopRoutine(opening_);
  chestButton->visible = false;
  tapToOpen->visible = false;
  rewardGO->visible = false;
  explosionEffect->visible = false;
  watchTotheEnd->visible = true;
  buttonOK->visible = true;
  // The button is shared with the reward case, so each path sets its own word.
  if (buttonText) buttonText->SetKey("OK");
  RewardPopup::Open();
}

void WindowVideoReward::OnChestTap() {
  // The chest can still be tapped until the routine disables it, and a second tap must not start a
  // second opening.
  if (opened_) return;
  opened_ = true;
  PlayChestSound();
  opening_ = StartRoutine(Open());
}

// Runs on real time: the chest opens at once, the reward and burst appear after 0.05 s, and 0.3 s
// later the chest leaves and the button arrives. The button comes last so that it can't close the
// popup before the reward is seen.
engine::Routine WindowVideoReward::Open() {
  chestImage->sprite = "chest_open";
  chestImage->SetLocalRotation(0);
  chestAnimation->Stop();
  chestImage->SetLocalScale(1.0f);
  chestButton->SetInteractable(false);
  co_await engine::WaitRealtime(0.05);
  tapToOpen->visible = false;
  explosionEffect->visible = true;
  rewardGO->visible = true;
  co_await engine::WaitRealtime(0.3);
  chestAnimation->Play("ChestDisapear");
  buttonOK->visible = true;
  if (buttonText) buttonText->SetKey("Claim");
}

// A call while the popup isn't up does nothing, so a repeated close doesn't report again. onClosed
// runs before the base class starts closing.
void WindowVideoReward::CloseWindow() {
  if (!IsUp()) return;
  if (onClosed) onClosed();
  RewardPopup::CloseWindow();
}

}  // namespace velvoria

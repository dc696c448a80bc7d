/*
 * The constructor builds three rows once, and ShowRewardMessage reuses them for each message,
 * filling as many as there are rewards and centring them. It prepares everything before it calls
 * Open, and the OK button closes the popup.
 */
#include "game/ui/WindowReward.h"

#include "game/ui/MetaWindowParts.h"

namespace velvoria {

using namespace MetaUi;
using engine::Vec2;

WindowReward::WindowReward() : RewardPopup("WindowReward", {860, 900}) {
  AddPopupFrame(*this, "YourReward");
  rewardGO = &AddChild<engine::UiNode>("Reward", Vec2{700, 560});
  rewardGO->SetLocalPosition({0, 60});
  AddPicture(*rewardGO, "Glow", "fly_bonus_burst", {620, 620}, {0, 0});
  rewardAnimation = &rewardGO->AddChild<engine::ClipPlayer>();
  rewardAnimation->timeMode = engine::AnimationTime::Real;
  rewardAnimation->AddClip("Animations/Meta/RewardIdle", "RewardIdle");
  chest = &AddPicture(*this, "Chest", "chest_open", {300, 300}, {0, 60});
  for (int i = 0; i < 3; ++i) {
    Row& row = rows[i];
    row.row = &rewardGO->AddChild<engine::UiNode>("Row" + std::to_string(i + 1), Vec2{220, 300});
    row.image = &AddPicture(*row.row, "Image", "", {200, 200}, {0, 40});
    row.text = &AddNumber(*row.row, "Text", {220, 90}, {0, -110}, 64, engine::Color::White());
  }
  buttonOK =
      &AddPill(*this, "RewardOk", "ui_button_green", "OK", {360, 140}, {0, -330}, [this] { CloseWindow(); });
}

void WindowReward::ShowRewardMessage(const std::vector<PlayerReward>& rewards) {
  // All rows are hidden first, or a message with one reward would still show rows from an earlier
  // one with three.
  for (Row& row : rows) row.row->visible = false;
  chest->visible = false;
  buttonOK->visible = true;
  rewardGO->visible = true;
  rewardAnimation->Play("RewardIdle");
  // Rewards past the third get no row; an empty list shows none.
  const int shown = std::min<int>(3, static_cast<int>(rewards.size()));
  for (int i = 0; i < shown; ++i) {
    Row& row = rows[i];
    row.row->visible = true;
    // Centres the rows 240 apart: one sits at 0, two at -120 and 120, three at -240, 0 and 240.
    row.row->SetLocalPosition({(float(i) - float(shown - 1) * 0.5f) * 240.0f, 0});
    row.image->sprite = RewardSprite(rewards[static_cast<std::size_t>(i)]);
    row.text->text = RewardText(rewards[static_cast<std::size_t>(i)]);
  }
  Open();
  PlayChestSound();
}

}  // namespace velvoria

/*
 * Builds the level-start banner and runs its one showing. The constructor makes a node tree with
 * both kinds of goal in it, a row of three picture slots and a single score line; OnMissionInit
 * later fills the tree and switches between the two. OnEnable subscribes to that event, parks the
 * banner at endPosition and starts ShowRoutine, which slides it in, waits, slides it out and
 * deactivates the node. IsActive is shared by the routine and OnDisable and tells a finished
 * showing from one cut short.
 */
#include "game/ui/LevelStartTarget.h"

#include "engine/core/World.h"
#include "game/board/GameBoard.h"
#include "game/model/EventManager.h"
#include "game/ui/WindowParts.h"

namespace velvoria {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kInk = Color::Rgb(0x1B1436);
constexpr Color kOnGold = Color::Rgb(0x3B2207);
constexpr Color kBody = Color::Rgb(0xDDE2FF);
constexpr float kSlotWidth = 190.0f;

}  // namespace

LevelStartTarget::LevelStartTarget(std::string name) : UiNode(std::move(name), {1080.0f, 1920.0f}) {
  StretchOverParent();
  rectTransform = &AddChild<engine::UiNode>("Banner", Vec2{940.0f, 600.0f});
  auto& panel = rectTransform->AddChild<engine::Image>("Panel", "ui_panel", rectTransform->size);
  panel.slice = engine::SpriteSlice{80, 92, 80, 80, 1.0f};
  ui::AddRibbonTitle(ui::AddRibbon(*rectTransform, "Ribbon", {0.0f, 280.0f}), "Goal");

  descriptionText =
      &rectTransform->AddChild<LocalisedLabel>("Description", "OneStarMission", Vec2{800.0f, 170.0f});
  descriptionText->fontSize = 50;
  descriptionText->minFontSize = 28;
  descriptionText->shrinkToFit = true;
  descriptionText->color = kBody;
  descriptionText->SetLocalPosition({0.0f, 115.0f});

  // Slot centres start at -190, 0 and 190 (i - 1 times kSlotWidth); OnMissionInit moves them once
  // it knows how many are shown.
  for (int i = 0; i < 3; ++i) {
    const std::string n = "Mission" + std::to_string(i + 1);
    auto& slot = rectTransform->AddChild<engine::UiNode>(n, Vec2{kSlotWidth, 260.0f});
    slot.SetLocalPosition({(float(i) - 1.0f) * kSlotWidth, -120.0f});
    auto& image = slot.AddChild<engine::Image>(n + "Image", "", Vec2{150.0f, 150.0f});
    image.preserveAspect = true;
    image.fillWithoutSprite = false;
    image.SetLocalPosition({0.0f, 40.0f});
    auto& text = slot.AddChild<engine::Label>(n + "Text", "", Vec2{kSlotWidth, 80.0f});
    text.fontSize = 60;
    text.shrinkToFit = true;
    text.wrap = false;
    text.outline = kInk;
    text.outlineWidth = 4;
    text.SetLocalPosition({0.0f, -80.0f});
    // Only the picture and the text are kept. OnMissionInit reaches the slot through the picture's
    // Parent(), so the picture must stay a direct child of the slot.
    missionImages[i] = &image;
    missionTexts[i] = &text;
    slot.SetActive(false);
  }
  // The score line of a level without mission: the star and the points it needs.
  auto& score = rectTransform->AddChild<engine::UiNode>("MissionScore", Vec2{600.0f, 170.0f});
  score.SetLocalPosition({0.0f, -110.0f});
  auto& star = score.AddChild<engine::Image>("Star", sprites.starMissionSprite, Vec2{150.0f, 150.0f});
  star.preserveAspect = true;
  star.SetLocalPosition({-150.0f, 0.0f});
  // The same holds here: OnMissionInit switches the whole score line through this label's
  // Parent().
  missionScoreText = &score.AddChild<engine::Label>("MissionScoreText", "", Vec2{340.0f, 110.0f});
  missionScoreText->fontSize = 76;
  missionScoreText->shrinkToFit = true;
  missionScoreText->wrap = false;
  missionScoreText->color = Color::Rgb(0xFFE36B);
  missionScoreText->outline = kInk;
  missionScoreText->outlineWidth = 4;
  missionScoreText->SetLocalPosition({80.0f, 0.0f});
  rectTransform->SetLocalPosition(endPosition);
}

void LevelStartTarget::OnEnable() {
  if (!subscribed_) {
    EventManager::MissionInit.Subscribe(this, &LevelStartTarget::OnMissionInit);
    subscribed_ = true;
  }
  IsActive = true;
  // A showing cut short leaves the banner wherever it was, so each activation starts again from
  // the hidden place; the slide down only runs while the banner is above centerPosition.
  rectTransform->SetLocalPosition(endPosition);
  StartRoutine(ShowRoutine());
}

void LevelStartTarget::OnDisable() {
  if (subscribed_) {
    EventManager::MissionInit.Unsubscribe(this, &LevelStartTarget::OnMissionInit);
    subscribed_ = false;
  }
  // Switched off half-way (a scene change), it leaves nothing blocked.
  if (IsActive) {
    // ShowRoutine clears IsActive before it deactivates the node, so a showing that ran to its end
    // does not come through here.
    SetBlockers(false);
    IsActive = false;
  }
}

// Either blocker may be unset; it is then skipped.
void LevelStartTarget::SetBlockers(bool active) {
  if (engine::Node* blocker = raycastBlocker.Get()) blocker->SetActive(active);
  if (engine::Node* blocker = uiBlocker.Get()) blocker->SetActive(active);
}

engine::Routine LevelStartTarget::ShowRoutine() {
  co_await engine::Wait(0.2);
  // A level resumed after an interruption goes on at once: its goal was shown when it began.
  if (GameBoard::Instance && GameBoard::Instance->Resuming()) {
    // Cleared before SetActive(false), as at the normal end. The blockers were not raised on this
    // path, so there is nothing to lower.
    IsActive = false;
    EventManager::OnTargetMessageHide();
    SetActive(false);
    co_return;
  }
  SetBlockers(true);
  // Only y moves, by speed times frame time: the default 2000 units at 3500 a second take about
  // 0.57 s. std::max stops a long frame from overshooting and lands exactly on centerPosition.y,
  // which ends the loop. moveSpeed must be above zero, or the loop would not finish.
  while (rectTransform->LocalPosition().y > centerPosition.y) {
    const float step = moveSpeed * W().GetTime().DeltaTime();
    const Vec2 at = rectTransform->LocalPosition();
    rectTransform->SetLocalPosition({at.x, std::max(centerPosition.y, at.y - step)});
    co_await engine::NextFrame();
  }
  co_await engine::Wait(1.7);
  // The same slide upwards, with std::min landing exactly on endPosition.y.
  while (rectTransform->LocalPosition().y < endPosition.y) {
    const float step = moveSpeed * W().GetTime().DeltaTime();
    const Vec2 at = rectTransform->LocalPosition();
    rectTransform->SetLocalPosition({at.x, std::min(endPosition.y, at.y + step)});
    co_await engine::NextFrame();
  }
  // Deactivation comes last, after the message is raised and the blockers are lowered, so
  // OnDisable finds IsActive already false.
  IsActive = false;
  EventManager::OnTargetMessageHide();
  SetBlockers(false);
  SetActive(false);
}

void LevelStartTarget::OnMissionInit(int star1, int star2, int star3, IMissionInfo* missionInfo) {
  (void)star2;
  (void)star3;
  descriptionText->SetKey(MissionDescriptionKey(missionInfo));
  engine::Node* score = missionScoreText->Parent();
  score->SetActive(missionInfo == nullptr);
  missionScoreText->text = std::to_string(star1);
  const std::array<MissionSlot, 3> slots = MissionSlotsOf(missionInfo, star1, sprites);
  int shown = 0;
  for (int i = 0; i < 3; ++i) {
    // Without a mission, MissionSlotsOf still returns a shown "score" slot; testing missionInfo
    // keeps it hidden here, because the separate score line already states that goal.
    const bool visible = missionInfo && slots[i].shown;
    missionImages[i]->Parent()->SetActive(visible);
    missionImages[i]->sprite = slots[i].sprite;
    missionTexts[i]->text = std::to_string(slots[i].count);
    shown += visible;
  }
  // The shown slots side by side in the middle.
  float x = -0.5f * kSlotWidth * float(shown - 1);
  // One shown slot sits at 0, two at -95 and 95, three at -190, 0 and 190. Hidden slots take no
  // width, so slots 0 and 2 alone also land at -95 and 95.
  for (int i = 0; i < 3; ++i) {
    engine::Node* slot = missionImages[i]->Parent();
    if (!slot->ActiveSelf()) continue;
    slot->SetLocalPosition({x, -120.0f});
    x += kSlotWidth;
  }
}

}  // namespace velvoria

/*
 * Keeps up to three goal slots in step with the level: OnMissionInit fills them, and later events
 * lower their counts through SetCount, which pops the picture and ticks the slot at 0. The arrays
 * for pictures, texts, ticks, counts, numbers and kinds share one slot index from 0 to 2. Whether
 * a slot is shown is stored only as the active flag of its picture's parent, so ArrangeSlots has
 * to run after those flags change.
 */
#include "game/ui/MissionsUI.h"

#include <algorithm>

#include "engine/anim/Components.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/model/EventManager.h"
#include "game/model/MissionInfo.h"
#include "game/services/SoundManager.h"

namespace velvoria {

namespace {

constexpr engine::Color kInk = engine::Color::Rgb(0x1B1436);
constexpr float kSlotWidth = 126.0f;  // the widest a slot is spaced; three share the panel's width

}  // namespace

// Goes from canvas to screen to world. Without a world or a camera the canvas point comes back
// unchanged, so callers still get a value.
engine::Vec2 CanvasPointToWorld(const engine::Node& anyNode, engine::Vec2 canvas) {
  const engine::World* world = anyNode.GetWorld();
  const engine::Camera* camera = world ? world->GetServices().camera : nullptr;
  if (!camera) return canvas;
  return camera->ScreenToWorld(camera->CanvasToScreen(canvas));
}

MissionsUI::MissionsUI(std::string name, engine::Vec2 size) : UiNode(std::move(name), size) {
  for (int i = 0; i < 3; ++i) {
    const std::string n = "Mission" + std::to_string(i + 1);
    auto& slot = AddChild<engine::UiNode>(n, engine::Vec2{kSlotWidth, size.y});
    auto& image = slot.AddChild<engine::Image>(n + "Image", "", engine::Vec2{100.0f, 100.0f});
    image.preserveAspect = true;
    image.fillWithoutSprite = false;
    image.SetLocalPosition({0.0f, 28.0f});
    auto& pop = image.AddChild<engine::ScaleAnimation>();
    // The pop waits for PlaySlot instead of running at start, and stays on the picture because
    // PlaySlot looks it up again at each change.
    pop.animateOnStart = false;
    pop.destroy = false;
    pop.maxScaleMultiplier = 1.3f;
    auto& text = slot.AddChild<engine::Label>(n + "Text", "", engine::Vec2{kSlotWidth, 56.0f});
    text.fontSize = 46;
    text.shrinkToFit = true;
    text.wrap = false;  // a count is one line, however long (a score of six digits shrinks instead)
    text.outline = kInk;
    text.outlineWidth = 3;
    text.SetLocalPosition({0.0f, -50.0f});
    auto& check = slot.AddChild<engine::Image>(n + "Check", "ui_icon_check", engine::Vec2{64.0f, 64.0f});
    check.SetLocalPosition({0.0f, -48.0f});
    check.SetActive(false);
    missionImages[i] = &image;
    missionTexts[i] = &text;
    missionChecks[i] = &check;
    // Until the first OnMissionInit only slot 0 is on, which gives ArrangeSlots below a lone slot
    // to centre.
    slot.SetActive(i == 0);
  }
  ArrangeSlots();
}

// The flag keeps a second call from subscribing again, which could make one landing lower a count
// twice. A handler added here needs its match in OnDisable.
void MissionsUI::OnEnable() {
  if (subscribed_) return;
  EventManager::MissionsUpdate.Subscribe(this, &MissionsUI::OnMissionsUpdate);
  EventManager::MissionInit.Subscribe(this, &MissionsUI::OnMissionInit);
  EventManager::ScoreChanged.Subscribe(this, &MissionsUI::OnScoreChanged);
  EventManager::ButterflyReachTop.Subscribe(this, &MissionsUI::OnButterflyReachTop);
  EventManager::SubstrateReachTop.Subscribe(this, &MissionsUI::OnSubstrateReachTop);
  EventManager::CollectableReachTop.Subscribe(this, &MissionsUI::OnCollectableReachTop);
  EventManager::StoneEffectReachedTop.Subscribe(this, &MissionsUI::OnCollectStoneEffectReachedTop);
  subscribed_ = true;
}

void MissionsUI::OnDisable() {
  if (!subscribed_) return;
  EventManager::MissionsUpdate.Unsubscribe(this, &MissionsUI::OnMissionsUpdate);
  EventManager::MissionInit.Unsubscribe(this, &MissionsUI::OnMissionInit);
  EventManager::ScoreChanged.Unsubscribe(this, &MissionsUI::OnScoreChanged);
  EventManager::ButterflyReachTop.Unsubscribe(this, &MissionsUI::OnButterflyReachTop);
  EventManager::SubstrateReachTop.Unsubscribe(this, &MissionsUI::OnSubstrateReachTop);
  EventManager::CollectableReachTop.Unsubscribe(this, &MissionsUI::OnCollectableReachTop);
  EventManager::StoneEffectReachedTop.Unsubscribe(this, &MissionsUI::OnCollectStoneEffectReachedTop);
  subscribed_ = false;
}

bool MissionsUI::SlotShown(int slot) const {
  return missionImages[slot]->Parent()->ActiveSelf();
}

bool MissionsUI::SlotChecked(int slot) const {
  return missionChecks[slot]->ActiveSelf();
}

std::vector<MissionsUI::ShownSlot> MissionsUI::SlotsOnScreen() const {
  std::vector<ShownSlot> shown;
  for (int i = 0; i < 3; ++i) {
    if (!SlotShown(i)) continue;
    // The count starts at 0 and stays so for a ticked slot. Without a mission counts_ holds 0, so
    // the score wanted is taken from star1 instead.
    ShownSlot slot{kinds_[i], numbers_[i], 0, missionImages[i]->sprite};
    if (!SlotChecked(i)) slot.count = noMission ? star1 : std::max(0, counts_[i]);
    shown.push_back(std::move(slot));
  }
  return shown;
}

void MissionsUI::ShowSlot(int slot, bool shown) {
  missionImages[slot]->Parent()->SetActive(shown);
}

// The shown slots side by side, centred in the panel and kept inside it: three slots share its width,
// their pictures and counts narrowed to their share; a lone slot's count may use the panel's width.
void MissionsUI::ArrangeSlots() {
  int shown = 0;
  for (int i = 0; i < 3; ++i) shown += SlotShown(i);
  // At a width of 400 three slots get min(126, 133.3) = 126 each and stand at x = -126, 0 and 126.
  // At a width of 300 they get 100 each, and the pictures shrink to 92. The test on `shown` avoids
  // dividing by zero when every slot is hidden.
  const float width = shown > 0 ? std::min(kSlotWidth, size.x / float(shown)) : kSlotWidth;
  float x = -0.5f * width * float(shown - 1);
  for (int i = 0; i < 3; ++i) {
    if (!SlotShown(i)) continue;
    auto* slot = static_cast<engine::UiNode*>(missionImages[i]->Parent());
    slot->size.x = width;
    slot->SetLocalPosition({x, 0.0f});
    const float picture = std::min(100.0f, width - 8.0f);
    missionImages[i]->size = {picture, picture};
    missionTexts[i]->size.x = shown == 1 ? size.x - 24.0f : width;  // a lone count may take the panel
    x += width;
  }
}

void MissionsUI::OnMissionInit(int s1, int s2, int s3, IMissionInfo* missionInfo) {
  (void)s2;
  (void)s3;
  star1 = s1;
  noMission = missionInfo == nullptr;
  missionType_ = missionInfo ? missionInfo->Type() : MissionType::NONE;
  const std::array<MissionSlot, 3> slots = MissionSlotsOf(missionInfo, s1, sprites);
  // The fields are written directly and not through SetCount, so a new level neither pops the
  // pictures nor plays the sound. Ticks from the level before are cleared here too.
  for (int i = 0; i < 3; ++i) {
    ShowSlot(i, slots[i].shown);
    missionImages[i]->sprite = slots[i].sprite;
    missionTexts[i]->text = std::to_string(slots[i].count);
    missionChecks[i]->SetActive(false);
    numbers_[i] = slots[i].number;
    kinds_[i] = slots[i].kind;
    // The level without mission shows the score of one star; it keeps no count.
    counts_[i] = noMission ? 0 : slots[i].count;
  }
  ArrangeSlots();
}

void MissionsUI::PlaySlot(int slot) {
  if (auto* pop = missionImages[slot]->FindChildOfType<engine::ScaleAnimation>()) pop->Animate();
}

void MissionsUI::SetCount(int slot, int value) {
  // An unchanged value must do nothing, because OnMissionsUpdate hands over both booster counts
  // each time. With 3 and 2 shown, an update to 3 and 1 pops only the second slot.
  if (counts_[slot] == value) return;
  counts_[slot] = value;
  PlaySlot(slot);
  SoundManager::Play(&SoundManager::missionDone);
  if (value > 0) {
    missionTexts[slot]->text = std::to_string(value);
  } else {
    missionTexts[slot]->text.clear();
    missionChecks[slot]->SetActive(true);
  }
}

// Only drag items and boosters take their counts from the record. Other mission types match
// neither cast and are left alone, as their counts fall when the flights land.
void MissionsUI::OnMissionsUpdate(IMissionInfo* missionInfo) {
  if (!missionInfo) return;
  if (auto* drag = dynamic_cast<MissionInfoDragItems*>(missionInfo)) {
    SetMissonCount1(drag->ItemsCount());
  } else if (auto* boosters = dynamic_cast<MissionInfoCollectBoosters*>(missionInfo)) {
    SetMissonCount1(boosters->BombsCount());
    SetMissonCount2(boosters->LineDestroyerCount());
  }
}

void MissionsUI::OnScoreChanged(int score) {
  // The tick needs a score above star1: at star1 = 500, 500 leaves it open and 501 sets it. Once
  // ticked, later scores stop here. SetCount would not serve, since counts_[0] is already 0 and it
  // would return early.
  if (!noMission || score <= star1 || SlotChecked(0)) return;
  PlaySlot(0);
  missionTexts[0]->text.clear();
  missionChecks[0]->SetActive(true);
}

void MissionsUI::OnButterflyReachTop() {
  SetMissonCount1(MissonCount1() - 1);
}

void MissionsUI::OnSubstrateReachTop() {
  SetMissonCount1(MissonCount1() - 1);
}

// Each collectable type has a fixed slot, the same one GetCollectItemsPosition sends its flight
// to. Other item types change no count.
void MissionsUI::OnCollectableReachTop(ItemType itemType) {
  switch (itemType) {
    case ItemType::COLLECTABLE_1:
      SetMissonCount1(MissonCount1() - 1);
      break;
    case ItemType::COLLECTABLE_2:
      SetMissonCount2(MissonCount2() - 1);
      break;
    case ItemType::COLLECTABLE_3:
      SetMissonCount3(MissonCount3() - 1);
      break;
    default:
      break;
  }
}

// The slot a stone of `stoneNumber` counts for: as in the mission record, the first of that number that
// still wants one (two slots may ask for the same number, the first already done or never shown).
int MissionsUI::CountingSlot(int stoneNumber) const {
  if (missionType_ != MissionType::COLLECT_NUMBERS) return -1;
  // With slot 0 wanting two stones of 8 and slot 1 three more of 8, the first two landings lower
  // slot 0 and the third lowers slot 1. The result is -1 when no slot wants the number.
  for (int i = 0; i < 3; ++i)
    if (numbers_[i] == stoneNumber && counts_[i] >= 1) return i;
  return -1;
}

void MissionsUI::OnCollectStoneEffectReachedTop(int stoneNumber) {
  // The slot is chosen at the landing from the counts of that moment, so a stone that lands after
  // another has finished slot 0 can still count for a later slot of its number.
  const int slot = CountingSlot(stoneNumber);
  if (slot >= 0) SetCount(slot, counts_[slot] - 1);
}

engine::Vec2 MissionsUI::SlotWorldPosition(int slot) const {
  // Uses the picture's current rectangle, so the answer changes when ArrangeSlots moves the slots.
  return CanvasPointToWorld(*this, missionImages[slot]->CanvasRect().Centre());
}

engine::Vec2 MissionsUI::GetSingleTargetPosition() const {
  return SlotWorldPosition(0);
}

engine::Vec2 MissionsUI::GetCollectItemsPosition(ItemType itemType) const {
  if (itemType == ItemType::COLLECTABLE_3) return SlotWorldPosition(2);
  if (itemType == ItemType::COLLECTABLE_2) return SlotWorldPosition(1);
  return SlotWorldPosition(0);
}

// A stone flies to the slot it will lower; once that number is done, to the shown slot of its number.
engine::Vec2 MissionsUI::GetCollectStonePosition(int stoneNumber) const {
  if (const int slot = CountingSlot(stoneNumber); slot >= 0) return SlotWorldPosition(slot);
  if (missionType_ == MissionType::COLLECT_NUMBERS) {
    for (int i = 0; i < 3; ++i)
      if (numbers_[i] == stoneNumber && SlotShown(i)) return SlotWorldPosition(i);
  }
  // Last resort for a number that no shown slot carries, so a flight still has somewhere to go.
  return SlotWorldPosition(0);
}

}  // namespace velvoria

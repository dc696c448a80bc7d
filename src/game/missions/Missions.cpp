/*
 * Tracks the level's mission and tells when it is won. Setup picks the one typed mission pointer
 * that matches the level; the board's reports then lower the counts of that mission and raise
 * OnMissionUpdate, while reports for other mission kinds return early. Drag items are collected by
 * scanning the grid, and collectable items are fed in by a pair of steps: CheckIfNewItemsNeeded
 * sets the need flags and TryDropCollectableItem reads them. Flights to the mission display get
 * their target from MissionTargets, or from the board when there is no display.
 */
#include "game/missions/Missions.h"

#include "game/model/DragedItem.h"
#include "game/model/EventManager.h"
#include "game/model/MissionTargets.h"
#include "game/services/SoundManager.h"

namespace velvoria {

void Missions::Setup(velvoria::LevelInfo& level) {
  currentMissionType_ = level.Mission;
  // Not owned: the level keeps the mission, so it must live as long as this object uses it. Counts
  // are lowered in the level's own record.
  mission_ = level.MissionInfo.get();
  // All typed pointers are cleared first, so a mission from the previous level cannot go on
  // receiving reports.
  substrate_ = nullptr;
  freeBees_ = nullptr;
  collectBoosters_ = nullptr;
  collectItems_ = nullptr;
  dragItems_ = nullptr;
  numbers_ = nullptr;
  switch (currentMissionType_) {
    case MissionType::DESTROY_SUBSTRATE:
      // The cast gives null when the record is of another type than the level's mission says.
      // Reports are then ignored and IsMissionComplete stays false.
      substrate_ = dynamic_cast<velvoria::MissionInfoSubstrate*>(mission_);
      break;
    case MissionType::FREE_BEES:
      freeBees_ = dynamic_cast<velvoria::MissionInfoFreeBees*>(mission_);
      break;
    case MissionType::COLLECT_ITEMS:
      collectItems_ = dynamic_cast<velvoria::MissionInfoCollectItems*>(mission_);
      break;
    case MissionType::COLLECT_BOOSTERS:
      collectBoosters_ = dynamic_cast<velvoria::MissionInfoCollectBoosters*>(mission_);
      break;
    case MissionType::COLLECT_DRAG_ITEMS:
      dragItems_ = dynamic_cast<velvoria::MissionInfoDragItems*>(mission_);
      break;
    case MissionType::COLLECT_NUMBERS:
      numbers_ = dynamic_cast<velvoria::MissionInfoCollectNumbers*>(mission_);
      break;
    case MissionType::NONE:
      break;
  }
}

bool Missions::IsMissionComplete() const {
  // The first star's score is required for each mission type, and with NONE it is the whole goal.
  if (board_.Score() < board_.Star1()) return false;
  switch (currentMissionType_) {
    case MissionType::NONE:
      return true;
    case MissionType::DESTROY_SUBSTRATE:
      return substrate_ && substrate_->IsMissionComplete();
    case MissionType::FREE_BEES:
      return freeBees_ && freeBees_->IsMissionComplete();
    case MissionType::COLLECT_ITEMS:
      return collectItems_ && collectItems_->IsMissionComplete();
    case MissionType::COLLECT_BOOSTERS:
      return collectBoosters_ && collectBoosters_->IsMissionComplete();
    case MissionType::COLLECT_DRAG_ITEMS:
      return dragItems_ && dragItems_->IsMissionComplete();
    case MissionType::COLLECT_NUMBERS:
      return numbers_ && numbers_->IsMissionComplete();
  }
  return false;
}

void Missions::Raise() const {
  EventManager::OnMissionUpdate(mission_);
}

void Missions::OnSubstrateDestroyed() {
  if (!substrate_) return;
  // Counts run down from what is left to do. Nothing here stops at 0, so one report must stand for
  // exactly one substrate.
  substrate_->SetSubstrateCount(substrate_->SubstrateCount() - 1);
  Raise();
}

void Missions::OnBeeFree() {
  if (!freeBees_) return;
  freeBees_->SetBeesCount(freeBees_->BeesCount() - 1);
  Raise();
}

void Missions::OnItemCollected(ItemType type) {
  if (!collectItems_) return;
  switch (type) {
    case ItemType::COLLECTABLE_1:
      collectItems_->SetItem1Count(collectItems_->Item1Count() - 1);
      break;
    case ItemType::COLLECTABLE_2:
      collectItems_->SetItem2Count(collectItems_->Item2Count() - 1);
      break;
    case ItemType::COLLECTABLE_3:
      collectItems_->SetItem3Count(collectItems_->Item3Count() - 1);
      break;
    // Other item types change no count, but the update event is still raised below.
    default:
      break;
  }
  Raise();
}

void Missions::OnBoosterCollected(ItemType type) {
  if (!collectBoosters_) return;
  if (type == ItemType::LINE_DESTROYER) {
    collectBoosters_->SetLineDestroyerCount(collectBoosters_->LineDestroyerCount() - 1);
  } else if (type == ItemType::BOMB) {
    collectBoosters_->SetBombsCount(collectBoosters_->BombsCount() - 1);
  }
  Raise();
}

void Missions::OnDragItemCollected() {
  if (!dragItems_) return;
  dragItems_->SetItemsCount(dragItems_->ItemsCount() - 1);
  Raise();
}

void Missions::OnNumberCollected(int number, engine::Vec2 worldPosition) {
  if (!numbers_) return;
  // The first slot of this number with something left to collect takes it; one slot per report.
  const CollectNumbersInfo slots[] = {numbers_->CollectNumbers1(), numbers_->CollectNumbers2(),
                                      numbers_->CollectNumbers3()};
  for (int i = 0; i < 3; ++i) {
    // With two slots for the number 8 holding 0 and 2, the first is skipped as finished and the
    // second drops to 1.
    if (slots[i].Number != number || slots[i].Count < 1) continue;
    // The slots are copies taken above, so the lowered value must go back through the matching
    // setter to have any effect.
    CollectNumbersInfo lowered = slots[i];
    --lowered.Count;
    if (i == 0) numbers_->SetCollectNumbers1(lowered);
    if (i == 1) numbers_->SetCollectNumbers2(lowered);
    if (i == 2) numbers_->SetCollectNumbers3(lowered);
    LaunchCollectStoneEffect(number, worldPosition);
    break;
  }
  // Raised even when no slot matched, so listeners must accept an update without a change.
  Raise();
}

void Missions::LaunchCollectStoneEffect(int number, engine::Vec2 position) {
  const Prefab<CollectStoneEffect>* prefab = nullptr;
  switch (number) {
    case 1:
      prefab = &templates.CollectStoneEffectPref1;
      break;
    case 2:
      prefab = &templates.CollectStoneEffectPref2;
      break;
    case 4:
      prefab = &templates.CollectStoneEffectPref4;
      break;
    case 8:
      prefab = &templates.CollectStoneEffectPref8;
      break;
    case 16:
      prefab = &templates.CollectStoneEffectPref16;
      break;
    case 32:
      prefab = &templates.CollectStoneEffectPref32;
      break;
    case 64:
      prefab = &templates.CollectStoneEffectPref64;
      break;
    case 128:
      prefab = &templates.CollectStoneEffectPref128;
      break;
    default:
      // A number without a stone of its own gets no flight; its count has already been lowered by
      // the caller.
      return;
  }
  // The template may be unset, in which case the flight is simply left out.
  if (!*prefab) return;
  CollectStoneEffect& stone = (*prefab)(node_);
  stone.stoneNumber = number;
  stone.SetWorldPosition(position);
  // The target is looked up when the stone asks for it, not now. The lambda holds this object,
  // which must still exist at that moment.
  stone.targetPosition = [this](int n) { return GetCollectStonePosition(n); };
}

void Missions::TryCollectDragItems() {
  if (!dragItems_) return;
  for (int y = 0; y < grid_.Height(); ++y) {
    for (int x = 0; x < grid_.Width(); ++x) {
      HexaCell* target = grid_.CellAt(x, y);
      // Positions without a cell give null and are passed over.
      if (!target || target->Type() != CellType::DRAG_TARGET) continue;
      for (HexaCell* neighbor : grid_.GetAllNeighbors(*target)) {
        // An item on a chained cell stays where it is, even beside a target.
        if (!neighbor->DragedItem || neighbor->Type() == CellType::CHAIN) continue;
        neighbor->DragedItem->MoveToDragTarget(grid_.TransformToGameBoardPosition(x, y),
                                               board_.BaseTime() * 1.5f);
        // The cell lets go of the item at once. Otherwise a second target next to the same cell,
        // or the next scan, would collect and count it again.
        neighbor->DragedItem = nullptr;
        if (SoundManager* sound = SoundManager::Instance) sound->PlaySound(sound->DragItemSwish);
        OnDragItemCollected();
      }
    }
  }
}

void Missions::CheckIfNewItemsNeeded() {
  if (!collectItems_) return;
  int c1 = 0, c2 = 0, c3 = 0;
  for (const HexaCell* cell : grid_.Cells()) {
    if (!cell || !cell->Item) continue;
    c1 += cell->Item->Type() == ItemType::COLLECTABLE_1;
    c2 += cell->Item->Type() == ItemType::COLLECTABLE_2;
    c3 += cell->Item->Type() == ItemType::COLLECTABLE_3;
  }
  // The limit is for the three kinds together: with a limit of 3, two of the first kind and one of
  // the second stop new drops.
  if (c1 + c2 + c3 >= collectItems_->GameBoardItemsLimit) {
    collectItems_->IsNeedDropNewItems = false;
    return;
  }
  collectItems_->IsNeedDropNewItems = true;
  // A kind is needed only while the board holds fewer than are left to collect: 2 on the board
  // with 5 left asks for more, 2 with 2 left does not.
  collectItems_->IsNeedDropItem1 = c1 < collectItems_->Item1Count();
  collectItems_->IsNeedDropItem2 = c2 < collectItems_->Item2Count();
  collectItems_->IsNeedDropItem3 = c3 < collectItems_->Item3Count();
}

void Missions::TryDropCollectableItem(Item& item) {
  // At most one item is turned into a collectable until the turn flag is cleared.
  if (!collectItems_ || dropItemAddedThisTunr_) return;
  const int wanted = int(collectItems_->IsNeedDropItem1) + int(collectItems_->IsNeedDropItem2) +
                     int(collectItems_->IsNeedDropItem3);
  // Each kind keeps its own number, 1, 2 or 3, and the other results leave the item simple. With
  // one kind wanted the draw is 1 to 7, so one result in seven converts; with three wanted it is 1
  // to 15 and three results do. The draw happens even when nothing is wanted, so skipping it would
  // shift the later results of the board's generator.
  const int d = board_.BoardRandom().Range(1, 4 * (wanted + 1));  // 1 .. 4(n + 1) - 1
  ItemType type = ItemType::SIMPLE;
  if (d == 1 && collectItems_->IsNeedDropItem1) type = ItemType::COLLECTABLE_1;
  if (d == 2 && collectItems_->IsNeedDropItem2) type = ItemType::COLLECTABLE_2;
  if (d == 3 && collectItems_->IsNeedDropItem3) type = ItemType::COLLECTABLE_3;
  if (type == ItemType::SIMPLE) return;
  item.SetType(type);
  // Withdraws the request after a drop; the next CheckIfNewItemsNeeded counts the board again and
  // can renew it.
  collectItems_->IsNeedDropNewItems = false;
  dropItemAddedThisTunr_ = true;
}

// The mission display, while the game screen shows one, says where each counter is; without it
// flights aim at the top centre of the view.
engine::Vec2 Missions::GetCollectItemsPosition(ItemType type) const {
  if (const MissionTargets* targets = MissionTargets::Current) return targets->GetCollectItemsPosition(type);
  return board_.ViewTopCentre();
}

engine::Vec2 Missions::GetCollectStonePosition(int number) const {
  // The display is looked up on each call and not kept, so a flight asking after the display has
  // gone still gets a valid point.
  if (const MissionTargets* targets = MissionTargets::Current)
    return targets->GetCollectStonePosition(number);
  return board_.ViewTopCentre();
}

engine::Vec2 Missions::GetSingleTargetPosition() const {
  if (const MissionTargets* targets = MissionTargets::Current) return targets->GetSingleTargetPosition();
  return board_.ViewTopCentre();
}

}  // namespace velvoria

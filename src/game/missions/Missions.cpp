#include "game/missions/Missions.h"

namespace velvoria {

void Missions::Setup(velvoria::LevelInfo& level) {
  currentMissionType_ = level.Mission;
  mission_ = level.MissionInfo.get();
  substrate_ = nullptr;
  freeBees_ = nullptr;
  collectBoosters_ = nullptr;
  collectItems_ = nullptr;
  dragItems_ = nullptr;
  numbers_ = nullptr;
  switch (currentMissionType_) {
    case MissionType::DESTROY_SUBSTRATE:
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

// The counting of each mission arrives with the missions; until then the board's reports change nothing.
void Missions::TryCollectDragItems() {
  (void)grid_;
}

void Missions::OnItemCollected(ItemType type) {
  (void)type;
}

void Missions::OnNumberCollected(int number, engine::Vec2 worldPosition) {
  (void)number;
  (void)worldPosition;
}

void Missions::OnSubstrateDestroyed() {}

void Missions::OnBeeFree() {}

void Missions::OnBoosterCollected(ItemType type) {
  (void)type;
}

void Missions::CheckIfNewItemsNeeded() {
  (void)dropItemAddedThisTunr_;
}

void Missions::TryDropCollectableItem(Item& item) {
  (void)item;
}

// The mission display gives the place of each mission item's icon; until it exists, collected items fly
// to the top centre of the view.
engine::Vec2 Missions::GetCollectItemsPosition(ItemType type) const {
  (void)type;
  return board_.ViewTopCentre();
}

}  // namespace velvoria

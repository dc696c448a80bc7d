#pragma once
// The level's mission on the board: which of the six mission records the level carries, and what the
// board reports to it (collected mission items, stones of counted numbers, cleared substrates, freed
// bees, drag items reaching their targets), with the mission items the generators release. The board
// owns one, sets it up from the level record and hands its reports on to it.

#include "engine/core/Math.h"
#include "game/model/BoardGrid.h"
#include "game/model/HexaCell.h"
#include "game/model/LevelInfo.h"
#include "game/model/MissionInfo.h"

namespace velvoria {

class Missions {
 public:
  // What the mission rules ask of the board.
  class Board {
   public:
    // Where collected items fly while there is no mission display: the top centre of the view.
    virtual engine::Vec2 ViewTopCentre() const = 0;

   protected:
    ~Board() = default;
  };

  Missions(Board& board, const BoardGrid& grid) : board_(board), grid_(grid) {}

  // Takes the level's mission: its type and the record that matches it (the others stay null). The
  // records belong to the level record, which outlives this object's use of them.
  void Setup(velvoria::LevelInfo& level);

  // The mission and its records.
  MissionType CurrentMissionType() const { return currentMissionType_; }
  IMissionInfo* MissionInfo() const { return mission_; }
  velvoria::MissionInfoSubstrate* MissionInfoSubstrate() const { return substrate_; }
  velvoria::MissionInfoFreeBees* MissionInfoFreeBees() const { return freeBees_; }
  velvoria::MissionInfoCollectBoosters* MissionInfoCollectBoosters() const { return collectBoosters_; }
  velvoria::MissionInfoCollectItems* MissionInfoCollectItems() const { return collectItems_; }
  velvoria::MissionInfoDragItems* MissionInfoDragItems() const { return dragItems_; }
  velvoria::MissionInfoCollectNumbers* MissionInfoNumbers() const { return numbers_; }

  // Reports of the board.
  void TryCollectDragItems();
  void OnItemCollected(ItemType type);
  void OnNumberCollected(int number, engine::Vec2 worldPosition);
  void OnSubstrateDestroyed();
  void OnBeeFree();
  // A line destroyer or bomb was used up (the collect-boosters mission counts them).
  void OnBoosterCollected(ItemType type);
  // Mission items the generators release: whether the board still needs some, and the chance that a
  // new stone becomes one. A fill starts a turn without any released yet.
  void CheckIfNewItemsNeeded();
  void TryDropCollectableItem(Item& item);
  bool NeedsNewItems() const { return collectItems_ && collectItems_->IsNeedDropNewItems; }
  void StartTurn() { dropItemAddedThisTunr_ = false; }

  // Where a collected mission item of `type` flies to, in world space.
  engine::Vec2 GetCollectItemsPosition(ItemType type) const;

 private:
  Board& board_;
  const BoardGrid& grid_;
  MissionType currentMissionType_ = MissionType::NONE;
  IMissionInfo* mission_ = nullptr;
  velvoria::MissionInfoSubstrate* substrate_ = nullptr;
  velvoria::MissionInfoFreeBees* freeBees_ = nullptr;
  velvoria::MissionInfoCollectBoosters* collectBoosters_ = nullptr;
  velvoria::MissionInfoCollectItems* collectItems_ = nullptr;
  velvoria::MissionInfoDragItems* dragItems_ = nullptr;
  velvoria::MissionInfoCollectNumbers* numbers_ = nullptr;
  bool dropItemAddedThisTunr_ = false;
};

}  // namespace velvoria

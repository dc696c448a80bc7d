#pragma once
// The level's mission on the board: which of the six mission records the level carries, how the board's
// reports count it down (cleared substrates, freed bees, collected mission items, used-up boosters,
// delivered drag items, stones of the wanted numbers), whether it is complete, the mission items the
// generators release, the drag items the targets collect, and the flying stones of the numbers mission.
// The board owns one, sets it up from the level record and hands its reports on to it.

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "game/missions/CollectStoneEffect.h"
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
    // The top centre of the view: where flights aim while there is no mission display.
    virtual engine::Vec2 ViewTopCentre() const = 0;
    virtual int Score() const = 0;
    virtual int Star1() const = 0;
    virtual engine::Random& BoardRandom() = 0;
    virtual float BaseTime() const = 0;

   protected:
    ~Board() = default;
  };

  // The flying stone per number, set in the scene; each makes its object as a child of the given node.
  struct Templates {
    Prefab<CollectStoneEffect> CollectStoneEffectPref1, CollectStoneEffectPref2, CollectStoneEffectPref4,
        CollectStoneEffectPref8, CollectStoneEffectPref16, CollectStoneEffectPref32, CollectStoneEffectPref64,
        CollectStoneEffectPref128;
  };

  // `node` parents the flying stones (the board itself).
  Missions(engine::Node& node, Board& board, const BoardGrid& grid)
      : node_(node), board_(board), grid_(grid) {}

  Templates templates;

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
  // Whether the level is won as far as score and mission go: the score has reached the first star and
  // the mission's goal is met (a level without a mission needs the score alone).
  bool IsMissionComplete() const;

  // Reports of the board; each counts only for its own mission and then raises MissionsUpdate.
  void OnSubstrateDestroyed();
  void OnBeeFree();
  void OnItemCollected(ItemType type);
  void OnBoosterCollected(ItemType type);
  void OnDragItemCollected();
  void OnNumberCollected(int number, engine::Vec2 worldPosition);
  // Drag items beside a drag target (not in a chain) sink into it and count.
  void TryCollectDragItems();

  // Mission items the generators release: whether the board still needs some, and the chance that a
  // new stone becomes one (at most one per filling). A filling starts a turn without any released yet.
  void CheckIfNewItemsNeeded();
  void TryDropCollectableItem(Item& item);
  bool NeedsNewItems() const { return collectItems_ && collectItems_->IsNeedDropNewItems; }
  void StartTurn() { dropItemAddedThisTunr_ = false; }

  // Where a collected mission item of `type` flies to, and a flying stone of `number`, in world space.
  engine::Vec2 GetCollectItemsPosition(ItemType type) const;
  engine::Vec2 GetCollectStonePosition(int number) const;
  // Where the flights of substrates and bees aim: the mission's icon.
  engine::Vec2 GetSingleTargetPosition() const;

 private:
  void LaunchCollectStoneEffect(int number, engine::Vec2 position);
  void Raise() const;

  engine::Node& node_;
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

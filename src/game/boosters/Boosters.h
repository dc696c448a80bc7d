#pragma once
// The in-level boosters on the board (power hit, replace, meteor shower, merge-one-type) and the start
// boosters placed before the first move. The board owns one: a booster button starts a booster from
// IDLE, the board calls it every frame of BOOSTER_USE, each booster acts on a touch and ends by setting
// the state (FILLING after a use, IDLE after a cancel); a booster is paid for only when its action
// completes.

#include <vector>

#include "engine/core/NodeRef.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/boosters/Meteor.h"
#include "game/model/BoardGrid.h"
#include "game/model/Enums.h"
#include "game/model/HexaCell.h"
#include "game/model/LevelInfo.h"

namespace velvoria {

class Boosters {
 public:
  // What the booster rules ask of the board.
  class Board {
   public:
    virtual GameState State() const = 0;
    virtual void SetState(GameState newState) = 0;
    virtual int BasePoints() const = 0;
    virtual float BaseTime() const = 0;
    virtual void AddScore(int points, engine::Vec2 showPosition, int itemNumber) = 0;
    virtual void HitItemInCell(HexaCell& cell, bool explode, int points) = 0;
    virtual CellHitResult HitCell(HexaCell& cell, bool powerHit) = 0;
    virtual void TriggerSpecilaItem(HexaCell& cell, bool explode, int plusPoints, bool destroyItem) = 0;
    virtual void ShowItemExplosion(engine::Vec2 position) = 0;
    virtual int EffectsInProgress() const = 0;
    virtual void RefreshAfected() = 0;
    virtual std::vector<HexaCell*> FindAllMergebleCells(const HexaCell& cell) const = 0;
    virtual int FindMergebleCellsCount(const HexaCell& cell) const = 0;
    virtual engine::Routine MultipleMerging(HexaCell& cell) = 0;
    virtual int MultipleMergingsCount() const = 0;
    virtual void SetMergingCells(std::vector<HexaCell*> cells) = 0;
    virtual engine::Random& BoardRandom() = 0;
    // Whether the pointer went down this frame; `collider` is then the first trigger area under it, if any
    // (none for a press on the game screen's bars, which meets no cell).
    virtual bool TouchThisFrame(engine::TriggerCircle*& collider) const = 0;
    // A touch of the booster in use arrived: the action it may begin starts on this frame.
    virtual void NoteActionStart() = 0;
    // One booster of this kind less in the player's stock.
    virtual void SpendBooster(BoosterType type) = 0;

   protected:
    ~Board() = default;
  };

  // The visuals, set in the scene; each makes its object as a child of the given node.
  struct Templates {
    Prefab<engine::Node> LightningPref;
    Prefab<Meteor> MeteorPref;
  };

  // `node` runs the boosters' routines and parents their visuals (the board itself).
  Boosters(engine::Node& node, Board& board, const BoardGrid& grid)
      : node_(node), board_(board), grid_(grid) {}

  Templates templates;

  // A booster button: from IDLE the four in-level boosters start (state BOOSTER_USE); nothing else does.
  void OnBoosterButtonPressed(BoosterType type);
  // Entering BOOSTER_USE: no power hit has landed yet.
  void OnBoosterUseStart() { powerHitUsed_ = false; }
  // Every frame of BOOSTER_USE.
  void BoosterUseUpdate();
  // Places the start boosters picked for the level (and not locked in it), once, after the start items.
  void PlaceStartBoosters(const LevelInfo& level);

  // The power hit on one cell, scoring `points` for a stone it takes; false when the cell takes nothing.
  bool TryPowerCellHit(HexaCell& cell, int points);
  // The meteor shower's targets: a third of the cells it may strike, drawn at random.
  std::vector<HexaCell*> GetMeteorCells();
  void MeteorHit(HexaCell& cell);

  // The booster in use and the progress of its action.
  BoosterType BoosterInUse() const { return boosterInUse_; }
  bool PowerHitUsed() const { return powerHitUsed_; }
  bool ReplaceInProgress() const { return replaceInProgress_; }
  bool MeteorsInProgress() const { return meteorsInProgress_; }
  bool MergeOneTypeInProgress() const { return mergeOneTypeInProgress_; }
  const HexaCell* ReplaceCell1() const { return replaceCell1_; }
  const HexaCell* ReplaceCell2() const { return replaceCell2_; }

 private:
  void PowerHitUpdate(engine::TriggerCircle* collider);
  void ReplaceUpdate(engine::TriggerCircle* collider);
  void DesteoyOneTypeUpdate(engine::TriggerCircle* collider);
  void MergeOneTypeUpdate(engine::TriggerCircle* collider);
  // Ends a booster without using it.
  void Cancel();

  engine::Routine StartFillingAfterPoawerHit();
  engine::Routine ReplaceItems();
  void EndReplace();
  engine::Routine DropMeteors();
  engine::Routine MeteorStrike(HexaCell& cell);
  engine::Routine MergeAllWithNumber(HexaCell& starCell);
  static engine::Routine Pulse(engine::NodeRef<Item> item);

  engine::Node& node_;
  Board& board_;
  const BoardGrid& grid_;
  BoosterType boosterInUse_ = BoosterType::POWER_HIT;
  HexaCell* replaceCell1_ = nullptr;
  HexaCell* replaceCell2_ = nullptr;
  bool powerHitUsed_ = false;
  bool replaceInProgress_ = false;
  bool meteorsInProgress_ = false;
  bool mergeOneTypeInProgress_ = false;
};

}  // namespace velvoria

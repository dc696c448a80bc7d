#pragma once
// The in-level boosters on the board (power hit, replace, meteor shower, merge-one-type) and the start
// boosters placed before the first move. The board owns one: a booster button starts a booster from
// IDLE, the board calls it every frame of BOOSTER_USE, and each booster ends by setting the state.

#include "game/model/BoardGrid.h"
#include "game/model/Enums.h"
#include "game/model/HexaCell.h"

namespace velvoria {

class Boosters {
 public:
  // What the booster rules ask of the board.
  class Board {
   public:
    virtual GameState State() const = 0;
    virtual void SetState(GameState newState) = 0;

   protected:
    ~Board() = default;
  };

  Boosters(Board& board, const BoardGrid& grid) : board_(board), grid_(grid) {}

  // A booster button: from IDLE the four in-level boosters start (state BOOSTER_USE); nothing else does.
  void OnBoosterButtonPressed(BoosterType type);
  // Entering BOOSTER_USE: no power hit has landed yet.
  void OnBoosterUseStart() { powerHitUsed_ = false; }
  // Every frame of BOOSTER_USE.
  void BoosterUseUpdate();
  // Places the start boosters picked for the level, once, after the start items.
  void PlaceStartBoosters();

  // The booster in use and the progress of its action.
  BoosterType BoosterInUse() const { return boosterInUse_; }
  bool PowerHitUsed() const { return powerHitUsed_; }
  bool ReplaceInProgress() const { return replaceInProgress_; }
  bool MeteorsInProgress() const { return meteorsInProgress_; }
  bool MergeOneTypeInProgress() const { return mergeOneTypeInProgress_; }

 private:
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

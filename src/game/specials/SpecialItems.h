#pragma once
// The rules of special items: the type a drop gives its target when two items meet, the special items
// that big merges and merge chains make, what a special item does when it goes off, and the turn of
// every line destroyer after a move. The board owns one and hands these operations on to it; the
// counters of running effects live here, and the board waits on them.

#include "game/model/BoardGrid.h"
#include "game/model/HexaCell.h"

namespace velvoria {

class SpecialItems {
 public:
  // What the special-item rules ask of the board.
  class Board {
   public:
    virtual void AddScore(int points, engine::Vec2 showPosition, int itemNumber) = 0;
    virtual void DestroyItemInCell(HexaCell& cell, bool explode) = 0;

   protected:
    ~Board() = default;
  };

  SpecialItems(Board& board, const BoardGrid& grid) : board_(board), grid_(grid) {}

  // Creation and combination: the target's type after a drop of `dragged` onto it, and the special item
  // a merge step may make of the merge cell's stone.
  void DefineMergingItemType(HexaCell& dragged, HexaCell& target);
  void DetectSpecialItem(HexaCell& mergeCell, int combo, int count);

  // Effects: the special item in `cell` goes off, scoring `plusPoints` and, when `destroyItem`, leaving
  // the board (with the small explosion when `explode`).
  void TriggerSpecilaItem(HexaCell& cell, bool explode, int plusPoints, bool destroyItem);
  // Every line destroyer turns to its next direction.
  void UpdateLinesRotation();

  // Effects still running (effectsInProgress) and bonuses still flying (flyBonusInProgress).
  int EffectsInProgress() const { return effectsInProgress_; }
  int FlyBonusInProgress() const { return flyBonusInProgress_; }

 private:
  Board& board_;
  const BoardGrid& grid_;
  int effectsInProgress_ = 0;
  int flyBonusInProgress_ = 0;
};

}  // namespace velvoria

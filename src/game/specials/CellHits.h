#pragma once
// What one hit does to a cell: a free stone is scored and removed, a blocker takes the hit; and the
// damage a merge does to the blocks and bee cages around a cell. The board owns one; projectiles,
// explosions, merges and boosters all hit cells through it.

#include "game/model/BoardGrid.h"
#include "game/model/HexaCell.h"

namespace velvoria {

class CellHits {
 public:
  // What the hit rules ask of the board.
  class Board {
   public:
    virtual void AddScore(int points, engine::Vec2 showPosition, int itemNumber) = 0;
    virtual void ShowItemExplosion(engine::Vec2 position) = 0;

   protected:
    ~Board() = default;
  };

  CellHits(Board& board, const BoardGrid& grid) : board_(board), grid_(grid) {}

  // One hit on `cell`, scoring `points` for a stone it removes.
  void HitItemInCell(HexaCell& cell, bool explode, int points);
  // Removes the cell's item, with the small explosion when `explode`.
  void DestroyItemInCell(HexaCell& cell, bool explode);
  // A merge beside blocks and bee cages damages them.
  void HitDestroyableNeighbors(HexaCell& cell);
  // A projectile or an explosion touched `cell`.
  void OnExplosionHitCell(HexaCell& cell);

 private:
  Board& board_;
  const BoardGrid& grid_;
};

}  // namespace velvoria

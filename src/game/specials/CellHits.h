#pragma once
// What one hit does to a cell: a free stone is scored and removed, a blocker takes the hit (with its
// sound and, where it breaks, a bonus); the explosion-hit rule that sets off a special item instead of
// hitting it; and the damage a merge does to the blocks and bee cages around a cell. The board owns one;
// projectiles, explosions, merges and boosters all hit cells through it.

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
    virtual void TriggerSpecilaItem(HexaCell& cell, bool explode, int plusPoints, bool destroyItem) = 0;
    // Whether effects leave this cell alone: the cell of the merge in progress.
    virtual bool IsMergeCell(const HexaCell& cell) const = 0;
    virtual void OnBeeFree() = 0;
    // Where flights to the mission display aim (the freed bee), in world space.
    virtual engine::Vec2 GetSingleTargetPosition() const = 0;
    virtual int BasePoints() const = 0;
    virtual float BaseTime() const = 0;

   protected:
    ~Board() = default;
  };

  CellHits(Board& board, const BoardGrid& grid) : board_(board), grid_(grid) {}

  // One hit on `cell`, scoring `points` for a stone it removes and the bonus of a blocker it breaks.
  void HitItemInCell(HexaCell& cell, bool explode, int points);
  // Damages the cell's blocker by one hit (all of it when `powerHit`), with the blocker's sound.
  CellHitResult HitCell(HexaCell& cell, bool powerHit);
  // Removes the cell's item, with the small explosion when `explode`.
  void DestroyItemInCell(HexaCell& cell, bool explode);
  // A merge beside blocks and bee cages damages each once per merge step.
  void HitDestroyableNeighbors(HexaCell& cell);

  // The explosion-hit rule by its three entry points: a projectile or the mega bomb's circle (skips
  // cells already taken and the merge cell), a bomb ring (skips the merge cell; the caller does that),
  // and a colour bomb's strike (skips nothing).
  void OnExplosionHitCell(HexaCell& cell);
  void HitCellByExplosion(HexaCell& cell);
  void HitCellByColorBomb(HexaCell& cell) { HitCellByExplosion(cell); }

 private:
  Board& board_;
  const BoardGrid& grid_;
};

}  // namespace velvoria

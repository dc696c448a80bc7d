#pragma once
// The rules of special items: the type a drop gives its target when two items meet, the special items
// that big merges and merge chains make, the level-end fly bonus, what each special item does when it
// goes off (projectile lines, bomb rings, colour-bomb beams, the mega bomb's blast) and the turn of every
// line destroyer after a move. The board owns one and hands these operations on to it; the effects run
// as routines of the board and count themselves in EffectsInProgress, which the board waits on.

#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "game/model/BoardGrid.h"
#include "game/model/Enums.h"
#include "game/model/HexaCell.h"
#include "game/specials/ColorBombBeam.h"
#include "game/specials/Explosion.h"
#include "game/specials/FlyBonus.h"
#include "game/specials/LineProjectile.h"
#include "game/specials/MegaExplosion.h"

namespace velvoria {

class SpecialItems {
 public:
  // What the special-item rules ask of the board.
  class Board {
   public:
    virtual void AddScore(int points, engine::Vec2 showPosition, int itemNumber) = 0;
    virtual void HitItemInCell(HexaCell& cell, bool explode, int points) = 0;
    virtual void ShowItemExplosion(engine::Vec2 position) = 0;
    // The explosion-hit rule without the Affected test (bomb rings), and the colour bomb's strike.
    virtual void HitCellByExplosion(HexaCell& cell) = 0;
    virtual void HitCellByColorBomb(HexaCell& cell) = 0;
    // Whether effects leave this cell alone: the cell of the merge in progress.
    virtual bool IsMergeCell(const HexaCell& cell) const = 0;
    virtual void OnBoosterCollected(ItemType type) = 0;
    virtual void AddQuestCount(QuestType type, int count) = 0;
    virtual engine::Random& BoardRandom() = 0;
    virtual int BasePoints() const = 0;
    // Where the level-end bonuses start from, in world space.
    virtual engine::Vec2 FlyBonusStartPosition() const = 0;

   protected:
    ~Board() = default;
  };

  // The visual templates, set in the scene; each makes its object as a child of the given node.
  struct Templates {
    Prefab<LineProjectile> LineProjectilePref1, LineProjectilePref2, LineProjectilePref4, LineProjectilePref8,
        LineProjectilePref16, LineProjectilePref32;
    Prefab<ColorBombBeam> ColorBeamPref;
    Prefab<MegaExplosion> MegaExplosionPref;
    Prefab<BlastEffect> BombExplosion, SuperBombExplosion;
    Prefab<FlyBonus> FlyBonusPref;
  };

  // `node` runs the effects' routines and parents their objects (the board itself).
  SpecialItems(engine::Node& node, Board& board, const BoardGrid& grid)
      : node_(node), board_(board), grid_(grid) {}

  Templates templates;

  // Creation and combination: the target's type after a drop of `dragged` onto it, the special item a
  // merge step may make of the merge cell's stone, and the level-end bonus.
  void DefineMergingItemType(HexaCell& dragged, HexaCell& target);
  void DetectSpecialItem(HexaCell& mergeCell, int combo, int mergebleCellsCount);
  std::vector<HexaCell*> GetCellsForSpecialItems() const;
  engine::Routine CreateFlyBonus(HexaCell& targetCell);

  // Effects: the special item in `cell` goes off; `plusPoints` is added to what its own hit scores and,
  // when `destroyItem`, its own cell is hit (with the small explosion shown when `explode`).
  void TriggerSpecilaItem(HexaCell& cell, bool explode, int plusPoints, bool destroyItem);
  // Every interactable special item at once; true when any went off. And one by one, 0.15 s apart.
  bool TriggerAllSpecialItems();
  engine::Routine TriggerAllSpecialItemsInSequence();
  // Every line destroyer turns to its next direction.
  void UpdateLinesRotation();

  // The cell lists of the bomb, the super bomb's second ring and the colour bomb, claimed (Affected)
  // as they are built; and the number a colour bomb without one takes.
  std::vector<HexaCell*> GetBombCells(HexaCell& cell) const;
  std::vector<HexaCell*> GetSuperBombCells(HexaCell& cell) const;
  std::vector<HexaCell*> GetColorBombCells(HexaCell& colorBombCell) const;
  int GetNumberForColorBomb() const;

  // Effects still running (effectsInProgress) and bonuses still flying (flyBonusInProgress).
  int EffectsInProgress() const { return effectsInProgress_; }
  int FlyBonusInProgress() const { return flyBonusInProgress_; }

  // The six sides of a cell and the screen neighbour on each, used by the parallel lines (and by the
  // board's logic-only rules).
  enum class Side { UP, DOWN, UPPER_LEFT, LOWER_LEFT, UPPER_RIGHT, LOWER_RIGHT };
  static CellPosition Neighbour(CellPosition cell, Side side);

 private:
  static engine::Vec2 Direction(LineDestroyerOrientation orientation);

  // One projectile pair: from `position1` along the orientation and from `position2` against it.
  engine::Routine LauncLineProjectiles(CellPosition position1, CellPosition position2,
                                       LineDestroyerOrientation orientation, int itemNumber);
  void LaunchPair(CellPosition from1, CellPosition from2, LineDestroyerOrientation orientation, int number);
  // The three parallel lines along `orientation` through `cell`, the centre one first or last.
  void LaunchParallelLines(const HexaCell& cell, LineDestroyerOrientation orientation, int number,
                           bool centreFirst);
  const Prefab<LineProjectile>& ProjectileFor(int number) const;

  void LineDestroyer(HexaCell& cell, int plusPoints, bool destroyItem);
  void SuperLineDestroyer(HexaCell& cell);
  void CrossDestroyer(HexaCell& cell, int plusPoints, bool destroyItem);
  void Bomb(HexaCell& cell, int plusPoints, bool destroyItem);
  void SuperBomb(HexaCell& cell);
  void ColorBomb(HexaCell& cell, int plusPoints);
  void MegaBomb(HexaCell& cell);
  // An item that goes off without hitting its own cell (absorbed by a merge, which removes it) still
  // scores its own points and the step's.
  void ScoreWithoutHit(HexaCell& cell, int plusPoints);

  engine::Routine DestroyCellsWithDelay(std::vector<HexaCell*> cells, float time);
  engine::Routine SuperCrossDestroyerEexplosion(HexaCell& cell);
  engine::Routine ColorBombExplosion(HexaCell& colorBombCell, int plusPoints);
  engine::Routine ColorBombBeamHit(HexaCell& colorBombCell, HexaCell& cell, ItemType colorBombType);
  engine::Routine MegaBombExplosion(engine::Vec2 position);

  // The special items that qualify for the level-end set-off.
  bool QualifiesForSetOff(const HexaCell& cell) const;

  engine::Node& node_;
  Board& board_;
  const BoardGrid& grid_;
  int effectsInProgress_ = 0;
  int flyBonusInProgress_ = 0;
};

}  // namespace velvoria

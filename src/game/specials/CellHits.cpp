#include "game/specials/CellHits.h"

namespace velvoria {

void CellHits::HitItemInCell(HexaCell& cell, bool explode, int points) {
  // A free stone (plain cell, open cell, substrate) is scored and removed; only a substrate's layer and
  // the blockers of other kinds take the hit itself. Holes, generators and drag targets take nothing.
  const CellType type = cell.Type();
  const bool freeStone = type == CellType::SIMPLE || type == CellType::SUBSTRATE ||
                         (type == CellType::OPEN_CLOSE && cell.IsOpen());
  if (freeStone && cell.Item) {
    if (points > 0) board_.AddScore(points, cell.WorldPosition(), cell.Item->Number());
    DestroyItemInCell(cell, explode);
  }
  const bool takesHit = !freeStone || type == CellType::SUBSTRATE;
  if (takesHit && type != CellType::EMPTY && type != CellType::GENERATOR && type != CellType::DRAG_TARGET)
    cell.HitCell(false);
}

void CellHits::DestroyItemInCell(HexaCell& cell, bool explode) {
  if (!cell.Item) return;
  if (explode) board_.ShowItemExplosion(cell.WorldPosition());
  cell.DestroyItem();
}

// Blocks and bee cages next to a merge keep their health until the damage rules arrive.
void CellHits::HitDestroyableNeighbors(HexaCell& cell) {
  (void)cell;
  (void)grid_;
}

// A projectile's hit does no damage until the damage rules arrive.
void CellHits::OnExplosionHitCell(HexaCell& cell) {
  (void)cell;
}

}  // namespace velvoria

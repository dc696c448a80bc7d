// GameBoard hits: what a projectile or explosion does to the cell it touches.

#include "game/board/GameBoard.h"
#include "game/model/ItemExplosion.h"

namespace velvoria {

// The damage of a projectile's hit comes with the hit rules.
void GameBoard::OnExplosionHitCell(HexaCell& cell) {
  (void)cell;
}

// One hit on a cell. What each blocker does with its hit comes with the hit rules.
void GameBoard::HitItemInCell(HexaCell& cell, bool explode, int points) {
  // A free stone (plain cell, open cell, substrate) is scored and removed; only a substrate's layer and
  // the blockers of other kinds take the hit itself. Holes, generators and drag targets take nothing.
  const CellType type = cell.Type();
  const bool freeStone = type == CellType::SIMPLE || type == CellType::SUBSTRATE ||
                         (type == CellType::OPEN_CLOSE && cell.IsOpen());
  if (freeStone && cell.Item) {
    if (points > 0) AddScore(points, cell.WorldPosition(), cell.Item->Number());
    DestroyItemInCell(cell, explode);
  }
  const bool takesHit = !freeStone || type == CellType::SUBSTRATE;
  if (takesHit && type != CellType::EMPTY && type != CellType::GENERATOR && type != CellType::DRAG_TARGET)
    cell.HitCell(false);
}

void GameBoard::DestroyItemInCell(HexaCell& cell, bool explode) {
  if (!cell.Item) return;
  if (explode) ShowItemExplosion(cell.WorldPosition());
  cell.DestroyItem();
}

void GameBoard::ShowItemExplosion(engine::Vec2 position) {
  if (pool) pool->Take(ItemExplosion::kPoolName, position, this);
}

// The damage a merge does to the blocks and bee cages around a cell comes with the hit rules.
void GameBoard::HitDestroyableNeighbors(HexaCell& cell) {
  (void)cell;
}

}  // namespace velvoria

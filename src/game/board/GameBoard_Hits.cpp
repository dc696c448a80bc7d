// GameBoard hits: what a projectile or explosion does to the cell it touches.

#include "game/board/GameBoard.h"
#include "game/model/ItemExplosion.h"

namespace velvoria {

// The damage of a projectile's hit comes with the hit rules.
void GameBoard::OnExplosionHitCell(HexaCell& cell) {
  (void)cell;
}

// One hit on a cell. The blockers' part of it comes with the hit rules; until then a hit on a cell whose
// stone is free (plain, open, substrate) scores and removes the stone, and other cells take the hit.
void GameBoard::HitItemInCell(HexaCell& cell, bool explode, int points) {
  switch (cell.Type()) {
    case CellType::SIMPLE:
    case CellType::SUBSTRATE:
    case CellType::OPEN_CLOSE:
      if (cell.Type() == CellType::OPEN_CLOSE && !cell.IsOpen()) break;
      if (!cell.Item) break;
      if (points > 0) AddScore(points, cell.WorldPosition(), cell.Item->Number());
      DestroyItemInCell(cell, explode);
      break;
    default:
      break;
  }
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

// GameBoard hits: what a projectile or explosion does to the cell it touches.

#include "game/board/GameBoard.h"

namespace velvoria {

// The damage of a projectile's hit comes with the hit rules.
void GameBoard::OnExplosionHitCell(HexaCell& cell) {
  (void)cell;
}

}  // namespace velvoria

// GameBoard special items: the type a drop gives its target, the special items made by merges, and
// the turn of the line destroyers after every move.

#include "game/board/GameBoard.h"

namespace velvoria {

// Combining the dragged item with the target comes with the special-item rules; until then the
// target keeps its type, as it does for two plain stones.
void GameBoard::DefineMergingItemType() {}

// Making special items from large merges and merge chains comes with the special-item rules.
void GameBoard::DetectSpecialItem(HexaCell& mergeCell, int combo, int count) {
  (void)mergeCell;
  (void)combo;
  (void)count;
}

// Each special item's effect comes with the special-item effects. Until then a special item that goes
// off scores its points where it stands and, when asked, leaves the board with its small explosion.
void GameBoard::TriggerSpecilaItem(HexaCell& cell, bool explode, int plusPoints, bool destroyItem) {
  if (plusPoints > 0) AddScore(plusPoints, cell.WorldPosition(), cell.Item ? cell.Item->Number() : 0);
  if (destroyItem) DestroyItemInCell(cell, explode);
}

// Turning every line destroyer after a move comes with the special-item effects.
void GameBoard::UpdateLinesRotation() {}

}  // namespace velvoria

#include "game/specials/SpecialItems.h"

namespace velvoria {

// Two plain stones leave the target as it is; the combinations of special items arrive with their rules.
void SpecialItems::DefineMergingItemType(HexaCell& dragged, HexaCell& target) {
  (void)dragged;
  (void)target;
}

// Large merges and merge chains make no special item until the creation rules arrive.
void SpecialItems::DetectSpecialItem(HexaCell& mergeCell, int combo, int count) {
  (void)mergeCell;
  (void)combo;
  (void)count;
}

// Until each kind has its effect, a special item that goes off scores its points where it stands and,
// when asked, leaves the board with its small explosion.
void SpecialItems::TriggerSpecilaItem(HexaCell& cell, bool explode, int plusPoints, bool destroyItem) {
  if (plusPoints > 0) board_.AddScore(plusPoints, cell.WorldPosition(), cell.Item ? cell.Item->Number() : 0);
  if (destroyItem) board_.DestroyItemInCell(cell, explode);
}

// Line destroyers keep their direction until the effects arrive.
void SpecialItems::UpdateLinesRotation() {
  (void)grid_;
}

}  // namespace velvoria

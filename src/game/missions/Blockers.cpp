/*
 * Flips the open/close cells and times the substrate hint by walking the grid's cells, skipping
 * its null entries.
 */
#include "game/missions/Blockers.h"

#include "game/model/PlayOptions.h"

namespace velvoria {

void Blockers::UpdateOpenClose() {
  for (HexaCell* cell : grid_.Cells())
    if (cell && cell->Type() == CellType::OPEN_CLOSE) cell->SetIsOpen(!cell->IsOpen());
}

void Blockers::UpdateSubstrateHints(double now) {
  if (missions_.CurrentMissionType() != MissionType::DESTROY_SUBSTRATE) return;
  int left = 0;
  for (const HexaCell* cell : grid_.Cells()) left += cell && cell->Type() == CellType::SUBSTRATE;
  if (left > kHintedSubstrates) return;
  // Exactly 1.5 s is not yet enough. The wait restarts after each hint, even if ShowSubstrateHint
  // stays still because hints are off.
  if (now - substrateHintStartTime_ <= substrateHintTime) return;
  ShowSubstrateHint();
  substrateHintStartTime_ = now;
}

void Blockers::ShowSubstrateHint() {
  if (!PlayOptions::HintsOn()) return;
  for (HexaCell* cell : grid_.Cells())
    if (cell && cell->Type() == CellType::SUBSTRATE && cell->Substrate) cell->Substrate->ShowHint();
}

}  // namespace velvoria

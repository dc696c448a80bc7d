#include "game/boosters/Boosters.h"

namespace velvoria {

void Boosters::OnBoosterButtonPressed(BoosterType type) {
  if (board_.State() != GameState::IDLE) return;
  switch (type) {
    case BoosterType::POWER_HIT:
    case BoosterType::REPLACE:
    case BoosterType::DESTROY_ONE_TYPE:
    case BoosterType::MERGE_ONE_TYPE:
      break;
    default:
      return;
  }
  boosterInUse_ = type;
  board_.SetState(GameState::BOOSTER_USE);
}

// The touches of each booster arrive with the boosters' actions; until then a booster waits in use.
void Boosters::BoosterUseUpdate() {
  (void)grid_;
  (void)replaceCell1_;
  (void)replaceCell2_;
}

// The picked start boosters are placed once the start-booster choice exists.
void Boosters::PlaceStartBoosters() {}

}  // namespace velvoria

#include "game/missions/Blockers.h"

namespace velvoria {

// Open/close cells keep their state until the blocker rules arrive.
void Blockers::UpdateOpenClose() {
  (void)grid_;
}

// The substrate hint arrives with the blocker rules.
void Blockers::UpdateSubstrateHints(double now) {
  (void)now;
}

}  // namespace velvoria

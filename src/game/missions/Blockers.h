#pragma once
// The rules of the blocker cells that act on their own between moves: every open/close cell flips after
// a move, and with the substrate mission and five or fewer substrates left, the substrates shake while
// the player waits. The board owns one and calls it when a merge ends and every idle frame.

#include "game/missions/Missions.h"
#include "game/model/BoardGrid.h"

namespace velvoria {

class Blockers {
 public:
  Blockers(const BoardGrid& grid, const Missions& missions) : grid_(grid), missions_(missions) {}

  // Every open/close cell flips.
  void UpdateOpenClose();
  // Restarts the wait for the next substrate hint at `now` (game seconds), and checks it every idle frame.
  void RestartSubstrateHint(double now) { substrateHintStartTime_ = now; }
  void UpdateSubstrateHints(double now);
  // Every substrate shakes once.
  void ShowSubstrateHint();
  double SubstrateHintStartTime() const { return substrateHintStartTime_; }

  float substrateHintTime = 1.5f;
  // The most substrates left for which the hint shows.
  static constexpr int kHintedSubstrates = 5;

 private:
  const BoardGrid& grid_;
  const Missions& missions_;
  double substrateHintStartTime_ = 0.0;
};

}  // namespace velvoria

#pragma once
// The rules of the blocker cells that act on their own between moves: every open/close cell flips after
// a move, and the last substrates shake while the player waits. The board owns one and calls it when
// a merge ends and every idle frame.

#include "game/model/BoardGrid.h"

namespace velvoria {

class Blockers {
 public:
  explicit Blockers(const BoardGrid& grid) : grid_(grid) {}

  // Every open/close cell flips.
  void UpdateOpenClose();
  // Restarts the wait for the next substrate hint at `now` (game seconds), and checks it every idle frame.
  void RestartSubstrateHint(double now) { substrateHintStartTime_ = now; }
  void UpdateSubstrateHints(double now);
  double SubstrateHintStartTime() const { return substrateHintStartTime_; }

  float substrateHintTime = 1.5f;

 private:
  const BoardGrid& grid_;
  double substrateHintStartTime_ = 0.0;
};

}  // namespace velvoria

/*
 * Turns each frame's measured duration into clamped real time, scaled game time and a count of
 * fixed steps, carrying the remainders into the next frame.
 */
#include "engine/core/Time.h"

#include <cmath>

namespace velvoria::engine {

int Time::BeginFrame(std::int64_t realTicks) {
  if (realTicks < 0) realTicks = 0;
  if (realTicks > kMaxFrameTicks) realTicks = kMaxFrameTicks;
  ++frameCount_;
  realDeltaTicks_ = realTicks;
  realTicks_ += realTicks;

  // Scale in double and carry the fraction, so scale 1 is exact and small scales still add up.
  double scaled = double(realTicks) * timeScale_ + scaledRemainder_;
  std::int64_t whole = static_cast<std::int64_t>(std::floor(scaled));
  scaledRemainder_ = scaled - double(whole);
  gameDeltaTicks_ = whole;
  gameTicks_ += whole;

  fixedAccumulator_ += whole;
  int steps = static_cast<int>(fixedAccumulator_ / kFixedStepTicks);
  // At scale 4 a 250,000-tick frame holds 50 steps: 10 run and the backlog is zeroed, yet
  // gameTicks_ keeps the full 1,000,000.
  if (steps > kMaxFixedStepsPerFrame) {
    steps = kMaxFixedStepsPerFrame;
    fixedAccumulator_ = 0;
  } else {
    fixedAccumulator_ -= steps * kFixedStepTicks;
  }
  return steps;
}

// Subtracting truncated running totals spreads the rounding: at 60 fps frames last 16,666, 16,667
// and 16,667 ticks, 50,000 in all.
std::int64_t ManualClock::NextFrameTicks() {
  std::int64_t before = frames_ * Time::kTicksPerSecond / fps_;
  ++frames_;
  std::int64_t after = frames_ * Time::kTicksPerSecond / fps_;
  return after - before;
}

}  // namespace velvoria::engine

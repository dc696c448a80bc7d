#pragma once
// The game's clocks: game time (scaled by a time scale that may be 0), real time since start, and the
// scaled and unscaled frame deltas. Kept as integer microsecond ticks so that waits end on the frame
// they should, however many frames were summed. The frame loop advances it; everything else reads it.

#include <cstdint>

namespace velvoria::engine {

class Time {
 public:
  static constexpr std::int64_t kTicksPerSecond = 1'000'000;
  static constexpr std::int64_t kFixedStepTicks = 20'000;  // 0.02 s of game time
  static constexpr float kFixedDeltaTime = 0.02f;
  // A frame longer than this (a stall, a debugger) counts as this long, so the game does not leap.
  static constexpr std::int64_t kMaxFrameTicks = 250'000;
  // At most this many fixed steps run in one frame; the rest of the backlog is dropped.
  static constexpr int kMaxFixedStepsPerFrame = 10;

  static constexpr std::int64_t ToTicks(double seconds) {
    return static_cast<std::int64_t>(seconds * kTicksPerSecond + (seconds >= 0 ? 0.5 : -0.5));
  }
  static constexpr double ToSeconds(std::int64_t ticks) { return double(ticks) / kTicksPerSecond; }

  // Starts a frame that took `realTicks` of real time; returns how many fixed steps it must run.
  int BeginFrame(std::int64_t realTicks);

  // Reads.
  double GameTime() const { return ToSeconds(gameTicks_); }
  double RealtimeSinceStartup() const { return ToSeconds(realTicks_); }
  float DeltaTime() const { return float(ToSeconds(gameDeltaTicks_)); }
  float UnscaledDeltaTime() const { return float(ToSeconds(realDeltaTicks_)); }
  std::int64_t GameTicks() const { return gameTicks_; }
  std::int64_t RealTicks() const { return realTicks_; }
  std::int64_t GameDeltaTicks() const { return gameDeltaTicks_; }
  std::int64_t RealDeltaTicks() const { return realDeltaTicks_; }
  std::int64_t FrameCount() const { return frameCount_; }
  float TimeScale() const { return timeScale_; }

  // A negative scale is treated as 0.
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

 private:
  float timeScale_ = 1.0f;
  std::int64_t gameTicks_ = 0;
  std::int64_t realTicks_ = 0;
  std::int64_t gameDeltaTicks_ = 0;
  std::int64_t realDeltaTicks_ = 0;
  std::int64_t frameCount_ = 0;
  std::int64_t fixedAccumulator_ = 0;
  double scaledRemainder_ = 0.0;  // fraction of a tick left over by a non-integer time scale
};

// A manual clock for headless runs and tests: frames of exactly 1/fps seconds, the rounding spread so
// that N frames always add up to N/fps seconds.
class ManualClock {
 public:
  explicit ManualClock(int framesPerSecond = 60) : fps_(framesPerSecond) {}
  // Real ticks of the next frame.
  std::int64_t NextFrameTicks();
  int FramesPerSecond() const { return fps_; }

 private:
  int fps_;
  std::int64_t frames_ = 0;
};

}  // namespace velvoria::engine

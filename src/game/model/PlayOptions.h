#pragma once
// The player's options of play beyond sound: the animation speed (1x, 1.5x or 2x: the whole game's
// motion, board and windows alike, runs that much faster; engine/core/World.h), reduced motion (no
// flickering beams or flashes, shorter fades) and hints (the idle hint's shake). None of them changes a
// rule or a result of the board. Kept in the settings store; cached from the first read until Reset.
// The options window writes them; the app, the board's effects and the dimmers read them.

#include "game/model/GameEvent.h"

namespace velvoria {

class PlayOptions {
 public:
  // The speeds offered, slowest first.
  static constexpr float kSpeeds[] = {1.0f, 1.5f, 2.0f};

  // 1, 1.5 or 2; a stored value between them reads as the nearest.
  static float AnimationSpeed();
  static void SetAnimationSpeed(float speed);
  static bool ReducedMotion();
  static void SetReducedMotion(bool reduced);
  static bool HintsOn();
  static void SetHintsOn(bool on);

  // Raised after any of the three was written.
  static inline GameEvent<> Changed;

  // Forgets the cache (a new store, or between tests).
  static void Reset();

 private:
  struct Cache {
    bool loaded = false;
    float speed = 1.0f;
    bool reducedMotion = false;
    bool hints = true;
  };
  static Cache& Loaded();
  static Cache cache_;
};

}  // namespace velvoria

/*
 * Keeps the play options in one static cache in front of the settings store. The first getter or
 * setter fills it through Loaded; setters then update cache and store before raising Changed, so
 * listeners read the new value.
 */
#include "game/model/PlayOptions.h"

#include <cmath>

#include "game/model/GameStore.h"

namespace velvoria {

namespace {

// The offered speed nearest to `speed`.
float Nearest(float speed) {
  // A tie keeps the slower speed, as the comparison is strict: 1.25 gives 1.
  float best = PlayOptions::kSpeeds[0];
  for (float s : PlayOptions::kSpeeds)
    if (std::fabs(s - speed) < std::fabs(best - speed)) best = s;
  return best;
}

}  // namespace

PlayOptions::Cache PlayOptions::cache_;

PlayOptions::Cache& PlayOptions::Loaded() {
  if (!cache_.loaded) {
    const GameStore store = GameStore::Active();
    // Stored in hundredths: 150 is 1.5, and 180 snaps to 2.
    cache_.speed = Nearest(float(store.ReadInt(StoreKeys::AnimationSpeed)) / 100.0f);
    cache_.reducedMotion = store.ReadFlag(StoreKeys::ReducedMotion);
    cache_.hints = store.ReadFlag(StoreKeys::HintsOn);
    cache_.loaded = true;
  }
  return cache_;
}

float PlayOptions::AnimationSpeed() {
  return Loaded().speed;
}

void PlayOptions::SetAnimationSpeed(float speed) {
  // Loading first matters: a later load would overwrite the new value.
  Loaded().speed = Nearest(speed);
  GameStore::Active().WriteInt(StoreKeys::AnimationSpeed, int(std::lround(cache_.speed * 100.0f)));
  Changed.Raise();
}

bool PlayOptions::ReducedMotion() {
  return Loaded().reducedMotion;
}

void PlayOptions::SetReducedMotion(bool reduced) {
  Loaded().reducedMotion = reduced;
  GameStore::Active().WriteFlag(StoreKeys::ReducedMotion, reduced);
  Changed.Raise();
}

bool PlayOptions::HintsOn() {
  return Loaded().hints;
}

void PlayOptions::SetHintsOn(bool on) {
  Loaded().hints = on;
  GameStore::Active().WriteFlag(StoreKeys::HintsOn, on);
  Changed.Raise();
}

void PlayOptions::Reset() {
  // The store is untouched and Changed is not raised.
  cache_ = Cache{};
}

}  // namespace velvoria

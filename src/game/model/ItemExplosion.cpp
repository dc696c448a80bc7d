/*
 * Each activation notes the game time and starts a wait, and Update works out scale and alpha from
 * the time passed since, so a node reused from the pool begins small and bright again.
 */
#include "game/model/ItemExplosion.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/model/PlayOptions.h"

namespace velvoria {

ItemExplosion::ItemExplosion() : engine::Node("ItemExplosion") {
  sprRnd = &AddChild<engine::SpriteRenderer>("Sprite");
  sprRnd->stretch = true;  // it swells as it fades
}

void ItemExplosion::OnEnable() {
  shownAt_ = GetWorld() ? W().GetTime().GameTime() : 0.0;
  sprRnd->SetLocalScale(0.6f);
  sprRnd->color = sprRnd->color.WithAlpha(PlayOptions::ReducedMotion() ? 0.3f : 1.0f);
  StartRoutine(ReturnAfterActiveTime());
}

void ItemExplosion::Update() {
  // With activeTime 0.3, 0.15 seconds give t = 0.5: scale 0.9 and alpha 0.75 of the peak. An
  // activeTime of 0 skips the division.
  const float t =
      activeTime > 0.0f
          ? std::clamp(static_cast<float>(W().GetTime().GameTime() - shownAt_) / activeTime, 0.0f, 1.0f)
          : 1.0f;
  sprRnd->SetLocalScale(0.6f + 0.6f * t);
  // Reduced motion keeps the flash to a soft glow.
  const float peak = PlayOptions::ReducedMotion() ? 0.3f : 1.0f;
  sprRnd->color = sprRnd->color.WithAlpha(peak * (1.0f - t * t));
}

engine::Routine ItemExplosion::ReturnAfterActiveTime() {
  co_await engine::Wait(activeTime);
  if (pool) {
    pool->Return(*this);
  } else {
    Destroy();
  }
}

}  // namespace velvoria

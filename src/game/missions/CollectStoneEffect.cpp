/*
 * Moves a stone in a straight line to a target fixed at the start, then reports its arrival and
 * removes it.
 */
#include "game/missions/CollectStoneEffect.h"

#include "engine/core/World.h"
#include "game/model/EventManager.h"

namespace velvoria {

void CollectStoneEffect::Start() {
  target_ = targetPosition ? targetPosition(stoneNumber) : WorldPosition();
  flying_ = true;
}

void CollectStoneEffect::Update() {
  if (!flying_) return;
  const engine::Vec2 position = WorldPosition();
  const engine::Vec2 rest = target_ - position;
  const float step = flySpeed * W().GetTime().DeltaTime();
  // Snaps to the target within 0.1 units, or when this frame's step would reach or pass it. At
  // speed 10 a frame of 0.02 s covers 0.2 units.
  if (rest.SquaredLength() <= 0.01f || step * step >= rest.SquaredLength()) {
    SetWorldPosition(target_);
    flying_ = false;
    EventManager::OnStoneEffectReachedTop(stoneNumber);
    StartRoutine(Arrive());
    return;
  }
  SetWorldPosition(position + rest.Normalized() * step);
}

engine::Routine CollectStoneEffect::Arrive() {
  co_await engine::Wait(0.4f);
  Destroy();
}

}  // namespace velvoria

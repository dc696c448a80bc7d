/*
 * Moves a sprite in a straight line to its goal, then swaps it for an explosion. FlyFromTo only
 * stores the flight; Update does the moving and, on arrival, starts the removal.
 */
#include "game/specials/FlyBonus.h"

#include <algorithm>
#include <limits>

#include "engine/core/World.h"

namespace velvoria {

FlyBonus::FlyBonus() : engine::Node("FlyBonus") {
  sprRenderer = &AddChild<engine::SpriteRenderer>("Sprite");
  explosion = &AddChild<Explosion>();
  explosion->SetActive(false);
}

void FlyBonus::FlyFromTo(engine::Vec2 startPosition, engine::Vec2 endPosition, float movingTime) {
  SetWorldPosition(startPosition);
  end_ = endPosition;
  inverseTime_ = movingTime > 0.0f ? 1.0f / movingTime : 0.0f;
  flying_ = true;
  started_ = false;
}

void FlyBonus::Update() {
  if (!flying_) return;
  const engine::Vec2 position = WorldPosition();
  if (!started_) {
    started_ = true;
    distance_ = (end_ - position).Length();
  }
  const engine::Vec2 rest = end_ - position;
  // A distance of 10 in 0.8 seconds gives 0.25 per 0.02-second frame; a zero time makes one step
  // of the whole way.
  const float step = inverseTime_ > 0.0f ? distance_ * inverseTime_ * W().GetTime().DeltaTime() : distance_;
  // Lands on the goal instead of passing it, and keeps a zero vector from being normalized below.
  if (rest.SquaredLength() <= std::numeric_limits<float>::min() || step >= rest.Length()) {
    SetWorldPosition(end_);
    flying_ = false;
    sprRenderer->enabled = false;
    explosion->SetActive(true);
    StartRoutine(RemoveLater());
    return;
  }
  SetWorldPosition(position + rest.Normalized() * step);
}

engine::Routine FlyBonus::RemoveLater() {
  co_await engine::Wait(2.0f);
  Destroy();
}

}  // namespace velvoria

/*
 * Flies a rock sprite from an offset point to the spot where its node was created, then swaps it
 * for an explosion and removes the node. Start turns the creation position into the target and
 * works out the speed. Update steps towards the target and, on arrival, hands over to the Explode
 * routine.
 */
#include "game/boosters/Meteor.h"

#include <cmath>

#include "engine/core/World.h"

namespace velvoria {

Meteor::Meteor() : engine::Node("Meteor") {
  tailParticles = &AddChild<engine::ParticleSystem>("Tail");
  sprRenderer = &AddChild<engine::SpriteRenderer>("Sprite");
  explosion = &AddChild<engine::SpriteRenderer>("Explosion");
  explosion->enabled = false;
}

void Meteor::Start() {
  if (onFly) onFly();
  end_ = WorldPosition();
  SetWorldPosition(end_ + startPosition);
  // The default offset is about 9.34 units long, so 0.9 seconds gives roughly 10.4 units per
  // second. A zero movingTime gives speed 0, which Update takes as arrived.
  speed_ = movingTime > 0.0f ? startPosition.Length() / movingTime : 0.0f;
  // The rock points along its flight.
  sprRenderer->SetLocalRotation(std::atan2(startPosition.x, -startPosition.y) * 180.0f / engine::kPi);
  tailParticles->Play();
  flying_ = true;
}

void Meteor::Update() {
  if (!flying_) return;
  const engine::Vec2 rest = end_ - WorldPosition();
  const float step = speed_ * W().GetTime().DeltaTime();
  if (speed_ <= 0.0f || step * step >= rest.SquaredLength()) {
    SetWorldPosition(end_);
    // Cleared before the routine starts, so later frames return early and the explosion runs once.
    flying_ = false;
    StartRoutine(Explode());
    return;
  }
  SetWorldPosition(WorldPosition() + rest.Normalized() * step);
}

engine::Routine Meteor::Explode() {
  if (onExplode) onExplode();
  sprRenderer->enabled = false;
  explosion->enabled = true;
  tailParticles->Stop();
  co_await engine::Wait(explosionLifeTime);
  Destroy();
}

}  // namespace velvoria

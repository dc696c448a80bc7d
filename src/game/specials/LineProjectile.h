#pragma once
// One projectile of a line destroyer: a bolt that flies straight at `speed` units per second from where
// the board launched it, raising ExplosionHitCell for every cell it enters, and that ends on the first
// blocking cell it hits or after `lifeTime` seconds. It moves itself as a trigger area; its picture
// is a child turned to face its flight.

#include "engine/core/Routine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class HexaCell;

class LineProjectile : public engine::TriggerCircle {
 public:
  LineProjectile();

  // Starts the flight along `direction` (a unit vector, world space) and the removal timer.
  void LaunchProjectile(engine::Vec2 direction);

  // Whether a cell of this kind stops a projectile after its hit.
  static bool StopsProjectile(const HexaCell& cell);

  float speed = 15.0f;
  float lifeTime = 1.0f;
  engine::SpriteRenderer* sprRenderer = nullptr;

 private:
  void OnEnter(engine::TriggerCircle& other);
  engine::Routine RemoveAfterLifeTime();
};

}  // namespace velvoria

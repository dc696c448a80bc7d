#pragma once
// The mega bomb's blast: a dark core shows first; after `delay` seconds the blast appears and a trigger
// circle grows by `colliderSpeed` on every fixed step, raising ExplosionHitCell for every cell it
// reaches, stopped by nothing. It removes itself after `lifeTime` seconds.

#include <functional>

#include "engine/core/Routine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class MegaExplosion : public engine::Node {
 public:
  MegaExplosion();

  // Starts the countdown to the blast; called when it joins the world.
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

  float colliderSpeed = 0.2f;  // world units of radius per fixed step: the largest board within the wait
  float delay = 0.8f;
  float lifeTime = 2.4f;
  engine::TriggerCircle* circleCollider = nullptr;
  engine::SpriteRenderer* blackHall = nullptr;
  engine::SpriteRenderer* explosion = nullptr;
  bool explosionOn = false;
  // Called when the blast goes off (the board plays its sound).
  std::function<void()> onBlast;

 private:
  engine::Routine Run();
};

}  // namespace velvoria

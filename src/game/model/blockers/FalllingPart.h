#pragma once
// One piece of a broken blocker's debris: from the moment it is switched on it falls under gravity with
// `objectSpeed` (world units per frame), spins at `spinSpeed` degrees per second and, with `sizeFading`,
// shrinks; it removes itself below world height -10 or when it has shrunk away.

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class FalllingPart : public engine::Node {
 public:
  FalllingPart() : engine::Node("FalllingPart") {
    SprRenderer = &AddChild<engine::SpriteRenderer>("Sprite");
    SprRenderer->stretch = true;  // it shrinks as it falls
  }

  void Update() override {
    const float dt = W().GetTime().DeltaTime();
    if (WorldPosition().y < -10.0f) {
      Destroy();
      return;
    }
    objectSpeed = objectSpeed + engine::Vec2{0.0f, -1.0f} * gravityForce * dt;
    SetWorldPosition(WorldPosition() + objectSpeed);
    SetLocalRotation(LocalRotation() + spinSpeed * dt);
    if (!sizeFading) return;
    fade_ -= sizeFadingSpeed * dt;
    if (fade_ < 0.0f) {
      Destroy();
      return;
    }
    SetLocalScale(LocalScale() * fade_);
  }

  engine::SpriteRenderer* SprRenderer = nullptr;
  engine::Vec2 objectSpeed{0.0f, 0.05f};
  float gravityForce = 0.3f;
  float spinSpeed = 120.0f;  // degrees per second, between -200 and 200
  bool sizeFading = false;
  float sizeFadingSpeed = 1.0f;

 private:
  float fade_ = 1.0f;
};

}  // namespace velvoria

namespace velvoria {

// The debris of one blocker: its pieces, switched on together when the blocker breaks; the group removes
// itself once every piece has gone.
class DebrisGroup : public engine::Node {
 public:
  DebrisGroup() : engine::Node("Debris") {}
  void Update() override {
    if (ChildCount() == 0) Destroy();
  }
};

}  // namespace velvoria

#pragma once
// The glass pane over the item of a GLASS cell: the item under it cannot be dragged until one hit
// breaks the glass. Created by HexaCell from its GlassCellPref template. Broken, the pane leaves its
// cell and falls away spinning faster and faster, and removes itself below the screen.

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class GlassCell : public engine::Node {
 public:
  GlassCell() : engine::Node("GlassCell") { SprRenderer = &AddChild<engine::SpriteRenderer>("Sprite"); }

  // Starts the fall; `sideSpeed` (world units per frame, -0.02 to 0.02) sends the pane a little aside.
  void DestroyGlass(float sideSpeed) {
    if (falling_) return;
    falling_ = true;
    SprRenderer->sortingOrder = 5;
    velocity_ = {sideSpeed, 0.05f};
    // It falls over the whole board, no longer part of its cell.
    if (Parent() && Parent()->Parent()) SetParent(*Parent()->Parent(), true);
  }
  bool IsFalling() const { return falling_; }

  void Update() override {
    if (!falling_) return;
    const float dt = W().GetTime().DeltaTime();
    if (WorldPosition().y < -10.0f) {
      Destroy();
      return;
    }
    velocity_ = velocity_ + engine::Vec2{0.0f, -1.0f} * gravityForce * dt;
    SetWorldPosition(WorldPosition() + velocity_);
    SetLocalRotation(LocalRotation() + rotationSpeed * dt);
    rotationSpeed += 200.0f * dt;
  }

  engine::SpriteRenderer* SprRenderer = nullptr;
  float rotationSpeed = 450.0f;  // spin of the falling pane, degrees per second
  float gravityForce = 0.3f;

 private:
  bool falling_ = false;
  engine::Vec2 velocity_;
};

}  // namespace velvoria

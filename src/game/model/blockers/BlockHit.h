#pragma once
// The small flash a blocker shows where it is struck: the cell makes one from its BlockHitPref template
// on every hit; it swells and fades over `lifeTime` and removes itself.

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class BlockHit : public engine::Node {
 public:
  BlockHit() : engine::Node("BlockHit") {
    SprRenderer = &AddChild<engine::SpriteRenderer>("Sprite");
    SprRenderer->stretch = true;
  }

  void Update() override {
    age_ += W().GetTime().DeltaTime();
    const float t = std::min(1.0f, age_ / lifeTime);
    SetLocalScale(0.8f + 0.4f * t);
    SprRenderer->color = engine::Color::White().WithAlpha(1.0f - t);
    if (t >= 1.0f) Destroy();
  }

  engine::SpriteRenderer* SprRenderer = nullptr;
  float lifeTime = 0.3f;

 private:
  float age_ = 0.0f;
};

}  // namespace velvoria

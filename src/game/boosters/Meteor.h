#pragma once
// The meteor of the meteor shower: created at the cell it strikes, it jumps back by `startPosition` and
// flies to the cell at constant speed over `movingTime`; on arrival it shows its explosion, stops its
// tail and removes itself after `explosionLifeTime`. The hit itself is timed by the board.

#include <functional>

#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class Meteor : public engine::Node {
 public:
  Meteor();

  // Takes its position as the end and starts the flight; called when it joins the world.
  void Start() override;
  void Update() override;

  engine::Vec2 startPosition{-2.5f, 9.0f};  // where it appears, relative to the cell it strikes
  float movingTime = 0.9f;
  float explosionLifeTime = 0.5f;
  engine::SpriteRenderer* sprRenderer = nullptr;
  engine::SpriteRenderer* explosion = nullptr;
  engine::ParticleSystem* tailParticles = nullptr;
  // Sounds of its flight and its impact.
  std::function<void()> onFly, onExplode;

 private:
  engine::Routine Explode();

  engine::Vec2 end_;
  float speed_ = 0.0f;
  bool flying_ = false;
};

}  // namespace velvoria

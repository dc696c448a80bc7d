#pragma once
// A level-end bonus flying from the moves counter to a plain stone at constant speed; on arrival it
// shows its `explosion` child, waits two seconds and removes itself.

#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/specials/Explosion.h"

namespace velvoria {

class FlyBonus : public engine::Node {
 public:
  FlyBonus();

  // Puts the bonus at `startPosition` and flies it to `endPosition` (world space) over `movingTime`.
  void FlyFromTo(engine::Vec2 startPosition, engine::Vec2 endPosition, float movingTime);
  void Update() override;

  engine::SpriteRenderer* sprRenderer = nullptr;
  Explosion* explosion = nullptr;

 private:
  engine::Routine RemoveLater();

  engine::Vec2 end_;
  float distance_ = 0.0f;
  float inverseTime_ = 0.0f;
  bool flying_ = false;
  bool started_ = false;
};

}  // namespace velvoria

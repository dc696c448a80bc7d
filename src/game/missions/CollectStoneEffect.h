#pragma once
// The small stone that flies from where a stone of a counted number left the board to that number's
// place in the mission display; on arrival it raises StoneEffectReachedTop, waits 0.4 s and goes.

#include <functional>

#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class CollectStoneEffect : public engine::Node {
 public:
  CollectStoneEffect() : engine::Node("CollectStoneEffect") {
    sprRenderer = &AddChild<engine::SpriteRenderer>("Sprite");
  }

  // Asks for its target and starts flying; called when it joins the world.
  void Start() override;
  void Update() override;

  int stoneNumber = 0;
  float flySpeed = 10.0f;  // world units per second
  engine::SpriteRenderer* sprRenderer = nullptr;
  // Where the display shows `stoneNumber`, in world space; asked once, when the flight starts.
  std::function<engine::Vec2(int stoneNumber)> targetPosition;

 private:
  engine::Routine Arrive();

  engine::Vec2 target_;
  bool flying_ = false;
};

}  // namespace velvoria

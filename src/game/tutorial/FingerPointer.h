#pragma once
// The tutorial's finger: it shows the drag a message asks for, travelling from the start cell to the end
// cell (offset so that the fingertip, not the hand, is on the cells), resting, vanishing, and coming
// back to the start, over and over on game time until it is hidden.

#include <string>

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class FingerPointer : public engine::Node {
 public:
  explicit FingerPointer(std::string name = "FingerPointer");

  engine::SpriteRenderer* sprRdn;
  engine::Vec2 startPoint;
  engine::Vec2 endPoint;
  float speed = 4.0f;  // world units per second
  engine::Vec2 pointerOffcet{0.5f, -0.7f};

  // Shows the pointer running from `start` to `end` (cell centres in world space).
  void Show(engine::Vec2 start, engine::Vec2 end);
  void Hide();

 private:
  engine::Routine Loop();
};

}  // namespace velvoria

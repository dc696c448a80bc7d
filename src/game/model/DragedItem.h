#pragma once
// The drag item of the COLLECT_DRAG_ITEMS mission: a golden ring lying on a cell, carried along by
// merges and collected when it sinks into a drag target. The board creates it from its DragedItem
// template; a small glow circles it for as long as it exists.

#include <array>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

class DragedItem : public engine::Node {
 public:
  DragedItem();

  // Routines the callers start themselves: a constant-speed move to `endPoint` (board-local), and the
  // sink into a drag target (moving there while it shrinks away, then destroying itself).
  engine::Routine SmoothMove(engine::Vec2 endPoint, float movingTime);
  engine::Routine FallToDragTarget(engine::Vec2 endPoint, float movingTime);
  // The same two, started on the drag item.
  void MoveToPoint(engine::Vec2 endPoint, float movingTime);
  void MoveToDragTarget(engine::Vec2 endPoint, float movingTime);
  // Destroys it now for 0, else after `timeDelay` seconds.
  void DestroyDragItem(float timeDelay);

  // The glow's round of the six points.
  void Update() override;

  engine::SpriteRenderer* sprRnd = nullptr;     // the ring, under the stone
  engine::SpriteRenderer* sprRndTop = nullptr;  // its front half, over the stone
  engine::SpriteRenderer* effect = nullptr;     // the circling glow
  engine::Vec2 effectPoint1, effectPoint2, effectPoint3, effectPoint4, effectPoint5, effectPoint6;
  float effectSpeed = 1.0f;  // units per second

  // The point the glow is heading for, 0 for effectPoint1.
  int EffectTarget() const { return effectTarget_; }

 private:
  engine::Vec2 EffectPoint(int index) const;
  engine::Routine DestroyAfter(float timeDelay);

  int effectTarget_ = 0;
};

}  // namespace velvoria

#pragma once
// The spark that flies from a chained stone to the merge cell when the stone merges but stays in its
// chain. Item::MergeInChain creates it as a child of the board; it destroys itself on arrival.
// SmoothMove is the constant-speed move it shares with the drag item.

#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/model/CellHighlight.h"

namespace velvoria {

// Moves `node` in its parent's space to `endPoint` at the constant speed that takes `movingTime`
// seconds, one step per frame (the first at once), landing exactly on the end point.
engine::Routine SmoothMove(engine::Node& node, engine::Vec2 endPoint, float movingTime);

class MergChainEffect : public engine::Node, public NumberColors {
 public:
  MergChainEffect();

  // Tints the spark with the colour of `itemNumber` (others keep the tint), flies to
  // `targetPosition` (board-local) over `movingTime` and then destroys itself.
  void LaunchMergEffect(engine::Vec2 targetPosition, float movingTime, int itemNumber);

  engine::SpriteRenderer* sprRnd = nullptr;
  engine::TrailRenderer* trail = nullptr;

 private:
  engine::Routine FlyAndVanish(engine::Vec2 targetPosition, float movingTime);
};

}  // namespace velvoria

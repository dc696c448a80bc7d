/*
 * Moves a node to a point over several frames and builds the spark on top of it: launching tints
 * the sprite and starts a routine that awaits the move and then destroys the node.
 */
#include "game/model/MergChainEffect.h"

#include <limits>

#include "engine/core/World.h"

namespace velvoria {

engine::Routine SmoothMove(engine::Node& node, engine::Vec2 endPoint, float movingTime) {
  const float distance = engine::Vec2::Distance(node.LocalPosition(), endPoint);
  const float perSecond = 1.0f / movingTime;
  // The speed comes from the starting distance, so 4 units in 2 seconds at 0.1 second frames gives
  // steps of 0.2. A node already at the end point finishes without waiting a frame.
  while ((endPoint - node.LocalPosition()).SquaredLength() > std::numeric_limits<float>::min()) {
    const float step = distance * perSecond * node.W().GetTime().DeltaTime();
    node.SetLocalPosition(engine::Vec2::MoveTowards(node.LocalPosition(), endPoint, step));
    co_await engine::NextFrame();
  }
}

MergChainEffect::MergChainEffect() : engine::Node("MergChainEffect") {
  trail = &AddChild<engine::TrailRenderer>("Trail");
  sprRnd = &AddChild<engine::SpriteRenderer>("Sprite");
}

void MergChainEffect::LaunchMergEffect(engine::Vec2 targetPosition, float movingTime, int itemNumber) {
  if (auto color = ColorOf(itemNumber)) sprRnd->color = *color;
  StartRoutine(FlyAndVanish(targetPosition, movingTime));
}

engine::Routine MergChainEffect::FlyAndVanish(engine::Vec2 targetPosition, float movingTime) {
  co_await SmoothMove(*this, targetPosition, movingTime);
  Destroy();
}

}  // namespace velvoria

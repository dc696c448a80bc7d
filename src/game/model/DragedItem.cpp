/*
 * Builds the item's three sprites, circles the glow from Update and runs its moves as routines.
 * The Move methods only start a routine and return at once; sinking runs the move and the
 * shrinking side by side, and ends in Destroy.
 */
#include "game/model/DragedItem.h"

#include "engine/core/World.h"
#include "game/model/MergChainEffect.h"

namespace velvoria {

DragedItem::DragedItem() : engine::Node("DragedItem") {
  sprRnd = &AddChild<engine::SpriteRenderer>("Sprite");
  sprRndTop = &AddChild<engine::SpriteRenderer>("Top");
  effect = &AddChild<engine::SpriteRenderer>("Effect");
}

engine::Vec2 DragedItem::EffectPoint(int index) const {
  const std::array<engine::Vec2, 6> points = {effectPoint1, effectPoint2, effectPoint3,
                                              effectPoint4, effectPoint5, effectPoint6};
  return points[static_cast<std::size_t>(index % 6)];
}

void DragedItem::Update() {
  const engine::Vec2 target = EffectPoint(effectTarget_);
  const float step = effectSpeed * W().GetTime().DeltaTime();
  // MoveTowards stops exactly on the target instead of overshooting, so the equality test below
  // can succeed and send the glow on, from point 5 back to 0.
  effect->SetLocalPosition(engine::Vec2::MoveTowards(effect->LocalPosition(), target, step));
  if (effect->LocalPosition() == target) effectTarget_ = (effectTarget_ + 1) % 6;
}

engine::Routine DragedItem::SmoothMove(engine::Vec2 endPoint, float movingTime) {
  // The qualifier is needed because the plain name finds this member, which takes no node.
  co_await velvoria::SmoothMove(*this, endPoint, movingTime);
}

engine::Routine DragedItem::FallToDragTarget(engine::Vec2 endPoint, float movingTime) {
  sprRndTop->sortingOrder = -1;
  StartRoutine(SmoothMove(endPoint, movingTime));
  float s = 1.0f;
  while (s > 0.0f) {
    s -= 0.2f * W().GetTime().DeltaTime();
    // The factor multiplies an already reduced scale, so shrinking speeds up: 0.1 s frames give
    // 0.98, then 0.98 * 0.96. The loop lasts about five seconds, whatever movingTime is.
    SetLocalScale(LocalScale() * s);
    co_await engine::NextFrame();
  }
  Destroy();
}

void DragedItem::MoveToPoint(engine::Vec2 endPoint, float movingTime) {
  StartRoutine(SmoothMove(endPoint, movingTime));
}

void DragedItem::MoveToDragTarget(engine::Vec2 endPoint, float movingTime) {
  StartRoutine(FallToDragTarget(endPoint, movingTime));
}

void DragedItem::DestroyDragItem(float timeDelay) {
  if (timeDelay == 0.0f) {
    Destroy();
    return;
  }
  StartRoutine(DestroyAfter(timeDelay));
}

engine::Routine DragedItem::DestroyAfter(float timeDelay) {
  co_await engine::Wait(timeDelay);
  Destroy();
}

}  // namespace velvoria

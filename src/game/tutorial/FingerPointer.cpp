/*
 * One endless routine moves the node, and each Show restarts it with new end points.
 */
#include "game/tutorial/FingerPointer.h"

#include "engine/core/World.h"

namespace velvoria {

FingerPointer::FingerPointer(std::string name) : Node(std::move(name)) {
  sprRdn = &AddChild<engine::SpriteRenderer>("Sprite", "tutorial_finger");
  sprRdn->size = {1.3f, 1.3f};
  sprRdn->pivot = {0.22f, 0.9f};  // the fingertip
  sprRdn->sortingOrder = 60;
  SetActive(false);
}

void FingerPointer::Show(engine::Vec2 start, engine::Vec2 end) {
  startPoint = start + pointerOffcet;
  endPoint = end + pointerOffcet;
  SetActive(true);
  // The previous loop may have been stopped during its hidden pause, so the sprite is switched on
  // again here.
  sprRdn->enabled = true;
  StopAllRoutines();
  StartRoutine(Loop());
}

void FingerPointer::Hide() {
  SetActive(false);
}

engine::Routine FingerPointer::Loop() {
  SetWorldPosition(startPoint);
  while (true) {
    while (engine::Vec2::Distance(WorldPosition(), endPoint) > 0.0f) {
      const engine::Vec2 to = endPoint - WorldPosition();
      const float step = speed * W().GetTime().DeltaTime();
      const float distance = to.Length();
      // The last step lands exactly on endPoint, because the loop ends only at distance zero. With
      // speed 4 and a 0.1 s frame the step is 0.4, so a remaining 0.3 is closed in one go.
      SetWorldPosition(distance <= step ? endPoint : WorldPosition() + to * (step / distance));
      co_await engine::NextFrame();
    }
    co_await engine::Wait(0.4);
    SetWorldPosition(startPoint);
    sprRdn->enabled = false;
    co_await engine::Wait(0.5);
    sprRdn->enabled = true;
    co_await engine::Wait(0.3);
    co_await engine::NextFrame();
  }
}

}  // namespace velvoria

/*
 * Moves, spins, swaps sprites on or removes the parent node, either a step per frame in Update or
 * as a routine that waits between steps. Steps are multiplied by the frame's game time, so the
 * rates do not depend on the frame rate. The parent is what gets changed, so most of these do
 * nothing without one. The routines read their public settings as they run, so values changed
 * midway can still take effect.
 */
#include "engine/anim/Components.h"

#include <algorithm>

#include "engine/anim/AnimationTarget.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace velvoria::engine {

namespace {

float GameDelta(const Node& node) {
  return node.GetWorld() ? node.GetWorld()->GetTime().DeltaTime() : 0.0f;
}

}  // namespace

// ---- ScaleAnimation

ScaleAnimation::ScaleAnimation(std::string name) : Node(std::move(name)) {}

void ScaleAnimation::Awake() {
  if (animateOnStart) Animate();
}

void ScaleAnimation::Animate() {
  // A second pop begun midway would take the half-grown scale as the one to return to.
  if (animationInProgress || !Parent()) return;
  StartRoutine(Pop());
}

Routine ScaleAnimation::Pop() {
  animationInProgress = true;
  Node& object = *Parent();
  const Vec2 start = object.LocalScale();
  // The x scale alone sets the pace and y follows in proportion. An x of 0 would be divided by, so
  // the pop is skipped, but the component still finishes and may destroy itself.
  const float s = start.x;
  // The pop runs from the object's own scale to the peak and back: the scale is the remembered scale
  // times factor / s, so a scale other than 1 is not squared (and left squared) on the way.
  if (s != 0.0f) {
    // With x at 0.5 and a multiplier of 1.4 the peak is 0.7; at speed 2.5 and 0.02 s a frame, each
    // step is 0.05, about four frames each way.
    const float peak = s * maxScaleMultiplier;
    float factor = s;
    const auto place = [&] { object.SetLocalScale(start * (factor / s)); };
    // A multiplier below 1, or a negative scale, puts the peak below the start, so the directions
    // swap.
    const bool up = peak >= s;
    // Comparing floats for equality works here because min and max land on exactly the peak, and
    // on exactly s on the way back, which restores the starting scale.
    while (factor != peak) {
      co_await NextFrame();
      const float step = speed * GameDelta(*this);
      factor = up ? std::min(peak, factor + step) : std::max(peak, factor - step);
      place();
    }
    while (factor != s) {
      co_await NextFrame();
      const float step = speed * GameDelta(*this);
      factor = up ? std::max(s, factor - step) : std::min(s, factor + step);
      place();
    }
  }
  animationInProgress = false;
  if (destroy) Destroy();
}

// ---- Pulsating

Pulsating::Pulsating(std::string name) : Node(std::move(name)) {}

void Pulsating::Update() {
  Node* object = Parent();
  if (!object) return;
  const float step = speed * GameDelta(*this);
  Vec2 scale = object->LocalScale();
  if (scaleDown) {
    scale = {scale.x - step, scale.y - step};
    // Only x is tested, and both axes are then set to the limit, which removes the overshoot and
    // evens out x and y. At 0.901 with a step of 0.0017, x would reach 0.8993, so both become 0.9
    // and growth begins.
    if (scale.x <= minScale) {
      scale = {minScale, minScale};
      scaleDown = false;
    }
  } else {
    scale = {scale.x + step, scale.y + step};
    if (scale.x >= maxScale) {
      scale = {maxScale, maxScale};
      scaleDown = true;
    }
  }
  object->SetLocalScale(scale);
}

// ---- EffectAnimation

EffectAnimation::EffectAnimation(std::string name) : Node(std::move(name)) {}

void EffectAnimation::OnEnable() {
  // Null when the parent is not a SpriteRenderer; Show then tries the parent as an
  // AnimationTarget.
  sprRenderer = dynamic_cast<SpriteRenderer*>(Parent());
  StartRoutine(Play());
}

void EffectAnimation::Show(const std::string& sprite) {
  if (sprRenderer)
    sprRenderer->sprite = sprite;
  else if (auto* target = dynamic_cast<AnimationTarget*>(Parent()))
    target->SetAnimatedSprite(sprite);
}

Routine EffectAnimation::Play() {
  for (;;) {
    if (AnimSprList.empty()) {
      co_await NextFrame();  // a pass of nothing still takes a frame: a looping empty list never hangs
    } else {
      // Eight sprites in 0.4 s get 0.05 s each. The share is worked out anew for each pass, and a
      // negative time counts as 0.
      const double each = std::max(0.0f, AnimationTime) / double(AnimSprList.size());
      for (std::size_t i = 0; i < AnimSprList.size(); ++i) {
        Show(AnimSprList[i]);
        co_await Wait(each);
      }
    }
    if (Loop) continue;
    if (Node* object = Parent()) {
      if (destroyAfterAnimation)
        object->Destroy();
      else
        object->SetActive(false);
    }
    co_return;
  }
}

// ---- DestroyAfterTime

DestroyAfterTime::DestroyAfterTime(float seconds, std::string name) : Node(std::move(name)), time(seconds) {}

void DestroyAfterTime::Start() {
  StartRoutine(Later());
}

Routine DestroyAfterTime::Later() {
  co_await Wait(std::max(0.0f, time));
  // The parent is looked up after the wait, so the node destroyed is the parent at that moment.
  if (Node* object = Parent()) object->Destroy();
}

// ---- Rotator

Rotator::Rotator(std::string name) : Node(std::move(name)) {}

void Rotator::Update() {
  if (Node* object = Parent()) object->SetLocalRotation(object->LocalRotation() + speed * GameDelta(*this));
}

// ---- TrailRendererSorting

TrailRendererSorting::TrailRendererSorting(std::string name) : Node(std::move(name)) {}

void TrailRendererSorting::Start() {
  // A renderer assigned beforehand wins over the parent. The order is copied once, so changing
  // sortingOrder later has no effect on the trail.
  if (!trailRenderer) trailRenderer = dynamic_cast<TrailRenderer*>(Parent());
  if (trailRenderer) trailRenderer->sortingOrder = sortingOrder;
}

}  // namespace velvoria::engine

#pragma once
// Small components that scenes attach to interface and board objects, each doing one visual job on its
// own; each is a child node acting on its parent, "its object". A pop that grows and shrinks back
// (ScaleAnimation), an endless pulse (Pulsating), a sprite sequence (EffectAnimation), a delayed
// destruction (DestroyAfterTime), a spin (Rotator) and a trail's drawing order (TrailRendererSorting).
// All run on game time, so they stop while the game is paused. The board's effects (the freed bee) and
// the interface both use them.

#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace velvoria::engine {

class SpriteRenderer;
class TrailRenderer;

// Grows its object to `maxScaleMultiplier` times its scale and back at `speed` scale units per second,
// then (with `destroy`) removes itself, leaving the object as it was.
class ScaleAnimation : public Node {
 public:
  explicit ScaleAnimation(std::string name = "ScaleAnimation");

  float maxScaleMultiplier = 1.4f;
  float speed = 2.5f;
  bool animateOnStart = true;
  bool destroy = true;
  bool animationInProgress = false;

  // Starts the pop; does nothing while one is running.
  void Animate();
  // With animateOnStart, the pop starts when the component wakes.
  void Awake() override;

 private:
  Routine Pop();
};

// Pulses its object's x and y scale between `minScale` and `maxScale` at `speed` per second, forever.
class Pulsating : public Node {
 public:
  explicit Pulsating(std::string name = "Pulsating");

  float speed = 0.1f;
  float minScale = 0.9f;
  float maxScale = 1.1f;
  bool scaleDown = true;

  void Update() override;
};

// Shows the sprites of `AnimSprList` one after another on its object's sprite (a SpriteRenderer, or an
// interface Image), one pass taking `AnimationTime` seconds; then repeats (`Loop`), destroys the object
// (`destroyAfterAnimation`) or switches it off. Every time the object is switched on it starts afresh.
class EffectAnimation : public Node {
 public:
  explicit EffectAnimation(std::string name = "EffectAnimation");

  std::vector<std::string> AnimSprList;
  float AnimationTime = 0.4f;
  bool Loop = false;
  bool destroyAfterAnimation = true;
  SpriteRenderer* sprRenderer = nullptr;  // fetched from the object when it is switched on

  void OnEnable() override;

 private:
  Routine Play();
  void Show(const std::string& sprite);
};

// Destroys its object `time` seconds of game time after the object starts.
class DestroyAfterTime : public Node {
 public:
  explicit DestroyAfterTime(float seconds = 0.0f, std::string name = "DestroyAfterTime");

  float time;

  void Start() override;

 private:
  Routine Later();
};

// Turns its object about the screen axis by `speed` degrees per second, counter-clockwise.
class Rotator : public Node {
 public:
  explicit Rotator(std::string name = "Rotator");

  float speed = 10.0f;

  void Update() override;
};

// Gives a trail renderer (its object, unless set) the drawing order `sortingOrder` when it starts;
// `sortingLayer` is kept but not applied, as the trails' layer is the scene's.
class TrailRendererSorting : public Node {
 public:
  explicit TrailRendererSorting(std::string name = "TrailRendererSorting");

  int sortingOrder = 0;
  int sortingLayer = 0;
  TrailRenderer* trailRenderer = nullptr;

  void Start() override;
};

}  // namespace velvoria::engine

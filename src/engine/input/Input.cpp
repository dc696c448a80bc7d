/*
 * Held state and position carry over between frames while edges, keys and wheel are cleared, so
 * BeginFrame must come before the frame's events are fed.
 */
#include "engine/input/Input.h"

namespace velvoria::engine {

void Input::BeginFrame() {
  pressed_ = false;
  released_ = false;
  back_ = false;
  wheel_ = 0.0f;
  keys_.clear();
}

void Input::PressPointer(Vec2 pixel) {
  position_ = pixel;
  if (held_) return;
  held_ = true;
  pressed_ = true;
}

void Input::MovePointer(Vec2 pixel) {
  position_ = pixel;
}

void Input::ReleasePointer(Vec2 pixel) {
  position_ = pixel;
  // A release with no press before it moves the pointer but raises no edge.
  if (!held_) return;
  held_ = false;
  released_ = true;
}

}  // namespace velvoria::engine

#pragma once
// The player's input for the current frame: one primary pointer (mouse, or the first finger on a touch
// screen; multi-touch off), the back key (Esc, Android back), plain keys and the mouse wheel. Backends and
// the test harness feed it; game code reads it. Edges (pressed / released this frame) last one frame.

#include <set>

#include "engine/core/Math.h"

namespace velvoria::engine {

class Input {
 public:
  // Reads. Positions are in window pixels, origin top-left, y down.
  bool PointerPressedThisFrame() const { return pressed_; }
  bool PointerReleasedThisFrame() const { return released_; }
  bool PointerHeld() const { return held_; }
  Vec2 PointerPosition() const { return position_; }
  bool BackPressed() const { return back_; }
  bool KeyPressed(int key) const { return keys_.count(key) > 0; }
  // The mouse wheel's turn this frame in notches, positive away from the player (scrolling up).
  float WheelTurned() const { return wheel_; }

  // Feeding, between frames.
  void BeginFrame();
  void PressPointer(Vec2 pixel);
  void MovePointer(Vec2 pixel);
  void ReleasePointer(Vec2 pixel);
  void PressBack() { back_ = true; }
  void PressKey(int key) { keys_.insert(key); }
  void TurnWheel(float notches) { wheel_ += notches; }

 private:
  bool pressed_ = false;
  bool released_ = false;
  bool held_ = false;
  bool back_ = false;
  Vec2 position_;
  float wheel_ = 0.0f;
  std::set<int> keys_;
};

}  // namespace velvoria::engine

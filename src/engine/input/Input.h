#pragma once
// The player's input for the current frame: one primary pointer (mouse, or the first finger on a touch
// screen; multi-touch off), the back key (Esc, Android back), plain keys, the mouse wheel and the
// navigation of keyboard and gamepad (moves, confirm, Tab, pages, booster choices). Backends and the
// test harness feed it; game code reads it. Edges (pressed / released this frame) last one frame.

#include <array>
#include <set>
#include <string>

#include "engine/core/Math.h"

namespace velvoria::engine {

// What a key or a gamepad button asks of the interface and the board, whichever device sent it.
enum class Navigation {
  UP,
  DOWN,
  LEFT,
  RIGHT,
  CONFIRM,    // Enter, Space, the pad's A: press the focused button, pick or drop on the board
  NEXT,       // Tab: the next button
  PREVIOUS,   // Shift+Tab
  PAGE_UP,    // PageUp: a screen of the map up
  PAGE_DOWN,  // PageDown
  BOOSTER_1,  // keys 1-4: a booster of the bar
  BOOSTER_2,
  BOOSTER_3,
  BOOSTER_4,
  BOOSTER_NEXT,      // the pad's right shoulder: the next booster of the bar
  BOOSTER_PREVIOUS,  // the left shoulder
  COUNT
};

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
  // The navigation came this frame and no one has taken it yet (the interface's focus takes its moves
  // first; the board and the map read what is left).
  bool Navigated(Navigation n) const { return navigation_[Index(n)] && !taken_[Index(n)]; }
  void TakeNavigation(Navigation n) { taken_[Index(n)] = true; }
  // A key or the pad was used since the pointer last moved: the board cursor and the focus ring show.
  bool NavigationShown() const { return navigationShown_; }

  // Feeding, between frames. The pointer's feeds hide the navigation's marks, as a moved mouse does.
  void BeginFrame();
  void PressPointer(Vec2 pixel);
  void MovePointer(Vec2 pixel);
  void ReleasePointer(Vec2 pixel);
  void PressBack() { back_ = true; }
  // A device of the navigation was used without a navigation of its own (the pad's back button).
  void ShowNavigation() { navigationShown_ = true; }
  void PressKey(int key) { keys_.insert(key); }
  void TurnWheel(float notches) { wheel_ += notches; }
  void Navigate(Navigation n);
  // A key going down as the window reports it (an SDL key code and whether Shift is held): the back key
  // for Esc, its navigation, and the key itself.
  void KeyDown(int key, bool shift = false);
  // A key held down, repeated by the system: the moves (arrows, WASD, the pages) repeat, nothing else.
  void KeyRepeated(int key);

 private:
  static constexpr std::size_t Index(Navigation n) { return static_cast<std::size_t>(n); }

  bool pressed_ = false;
  bool released_ = false;
  bool held_ = false;
  bool back_ = false;
  bool navigationShown_ = false;
  Vec2 position_;
  float wheel_ = 0.0f;
  std::set<int> keys_;
  std::array<bool, static_cast<std::size_t>(Navigation::COUNT)> navigation_{};
  std::array<bool, static_cast<std::size_t>(Navigation::COUNT)> taken_{};
};

// SDL's key code for a key name ("Right", "Return", "Escape", "Space", "1"); 0 when SDL knows no key of
// that name.
int KeyFromName(const char* name);
// SDL's name of a key code ("Right"); empty for none.
std::string KeyName(int key);

}  // namespace velvoria::engine

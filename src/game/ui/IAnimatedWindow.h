#pragma once
// The contract of every popup window of the three scenes: it can tell whether it is between its two
// resting states, and be shown or hidden from a direction. A window class only sets its animator's
// trigger for the direction, runs its own set-up and plays the swish; it never moves itself. The scene
// menus keep windows on a stack through this interface.

namespace velvoria {

enum class WinAnimDirection {
  FROM_TOP = 0,
  TO_TOP = 1,
  FROM_LEFT = 2,
  TO_LEFT = 3,
  FROM_RIGHT = 4,
  TO_RIGHT = 5,
  FROM_BOTTOM = 6,  // declared; no window has an animation for it
  TO_BOTTOM = 7,
};

class IAnimatedWindow {
 public:
  virtual ~IAnimatedWindow() = default;
  // The window is between its two resting states ("Active" and "NotActive").
  virtual bool IsMoving() const = 0;
  // Starts the show animation for a direction (FROM_TOP, FROM_LEFT, FROM_RIGHT; any other sets no
  // trigger, but the set-up and the sound still run).
  virtual void ShowWindow(WinAnimDirection direction) = 0;
  // Starts the hide animation for a direction (TO_TOP, TO_LEFT, TO_RIGHT, TO_BOTTOM; others set none).
  virtual void HideWindow(WinAnimDirection direction) = 0;
};

}  // namespace velvoria

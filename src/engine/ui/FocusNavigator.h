#pragma once
// The keyboard's and the gamepad's focus on the interface: Tab / Shift+Tab go through the buttons a
// press could reach now in reading order, the arrows to the nearest one that way (Left and Right move a
// focused slider), Enter (the pad's A) presses the focused one as a click would. Only buttons on screen,
// enabled, shown and top-most at their centre take the focus, so a window's dimmer keeps it inside the window
// and a hidden or disabled button never has it. A ring drawn over everything marks the focus while a key or
// the pad is in use, and hides when the pointer moves. The input router owns it and runs it each frame after
// the back key.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/NodeRef.h"
#include "engine/ui/UiNode.h"

namespace velvoria::engine {

class Image;
class Input;
class UiCanvas;
class UiInputRouter;

class FocusNavigator {
 public:
  // The ring's sprite (nine-sliced) and how far it stands out around the focused widget.
  static constexpr const char* kRingSprite = "ui_focus_ring";
  static constexpr float kRingMargin = 16.0f;

  explicit FocusNavigator(UiInputRouter& router) : router_(router) {}

  // While true, the world (a board under the keys) owns the arrows and Enter: only Tab moves the focus,
  // and the arrow after it goes back to the world. Set by the scene; unset, the interface has them all.
  std::function<bool()> worldTakesKeys;

  // The focused widget, when it can still take the focus; null otherwise.
  UiNode* Focused() const { return focused_.Get(); }
  // The ring shows (a key or the pad is in use and a widget has the focus).
  bool RingShown() const;

  // Reads this frame's navigation; the moves it makes are taken from the input.
  void Update(Input& input);
  // Places the ring over the focused widget as it stands after the frame's updates.
  void PlaceRing(const Input& input);

 private:
  // The widgets that can take the focus now, in drawing order.
  std::vector<UiNode*> Candidates();
  bool Reachable(UiNode& node);
  void Focus(UiNode* node);
  UiNode* Step(const std::vector<UiNode*>& candidates, int direction) const;
  UiNode* Towards(const std::vector<UiNode*>& candidates, Vec2 direction) const;
  UiNode* Nearest(const std::vector<UiNode*>& candidates) const;
  void MakeRing();

  UiInputRouter& router_;
  NodeRef<UiNode> focused_;
  std::optional<Vec2> lastCentre_;  // where the focus stood last, kept when it goes out of reach
  bool fromTab_ = false;            // the focus came by Tab while the world held the keys
  NodeRef<UiCanvas> ringCanvas_;
  NodeRef<Image> ring_;
};

}  // namespace velvoria::engine

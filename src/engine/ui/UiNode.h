#pragma once
// The base of every interface widget: a rectangle on the 1080 x 1920 reference canvas, placed against an
// anchor of its parent's rectangle (or stretched over it), a group look that its descendants inherit
// (visible, alpha, tint), an optional clip of its descendants to its rectangle, and the pointer events
// that the input router sends it. Widgets live under a UiCanvas, which lays them out every frame; game
// code builds them with AddChild<T>() like any node.

#include <optional>
#include <string>

#include "engine/anim/AnimationTarget.h"
#include "engine/core/DrawList.h"
#include "engine/core/Node.h"

namespace velvoria::engine {

// An axis-aligned rectangle.
struct Rect {
  Vec2 min;
  Vec2 max;

  Vec2 Size() const { return max - min; }
  Vec2 Centre() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool Empty() const { return !(max.x > min.x && max.y > min.y); }
};

// Space kept free inside a parent's rectangle by a stretched widget, in canvas units.
struct Margins {
  float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
};

// Which way an interface reads. Right to left (Arabic, Hebrew) mirrors the layout: see UiNode.
enum class LayoutDirection { LeftToRight, RightToLeft };

// One pointer event, in canvas units.
struct PointerEvent {
  Vec2 position;       // where the pointer is now
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // moved since the previous event of this press
};

// The intersection of two optional clip boxes (none meaning "no limit").
std::optional<ClipBox> IntersectClips(const std::optional<ClipBox>& a, const std::optional<ClipBox>& b);

class UiNode : public Node, public AnimationTarget {
 public:
  explicit UiNode(std::string name = {}, Vec2 size = {100.0f, 100.0f});

  // ---- Rectangle. The node's position is its pivot; sizes are canvas units before scale.
  Vec2 size;
  Vec2 pivot{0.5f, 0.5f};  // inside the rectangle, (0,0) bottom-left
  // The point of the parent's rectangle the position counts from: (0.5, 0.5) its centre, (0.5, 1) the
  // middle of its top edge, (0, 0) its bottom-left corner.
  Vec2 anchor{0.5f, 0.5f};
  // Stretched axes take the parent's size less the margins; the position on them counts from there.
  bool stretchX = false;
  bool stretchY = false;
  Margins margins;

  // Stretches over the whole parent rectangle less `m`.
  void StretchOverParent(Margins m = {});
  // The rectangle around the node's own origin (its pivot), where it is drawn and pressed.
  Rect LocalRect() const;
  // The same before mirroring: the rectangle that anchors, margins and the positions of its children
  // count in (the same as LocalRect() when the node is not mirrored).
  Rect LogicalRect() const;
  // The position measured from the anchor (what the scene sets), and its setter.
  Vec2 AnchoredPosition() const { return LocalPosition() - anchorOffset_; }
  void SetAnchoredPosition(Vec2 position) { SetLocalPosition(anchorOffset_ + position); }
  // The rectangle on the canvas: the bounding box of its corners after the world transform.
  Rect CanvasRect() const;
  // Whether a canvas point lies inside the rectangle, with rotation and scale counted.
  bool ContainsCanvasPoint(Vec2 canvas) const;
  // Places this node against its parent's rectangle now (the canvas does it for the whole tree every
  // frame), keeping its anchored position. A node whose parent is not a widget keeps its place.
  void ApplyLayout();

  // ---- Direction. In a right-to-left interface every widget is mirrored across its parent's centre:
  // its anchor, pivot, margins and position count from the right, so rows run right to left, an icon
  // beside its count swaps sides and a fill grows from the right; start-aligned text aligns right.
  // Positions keep their left-to-right values (code sets, reads and animates those); only where the
  // widget stands changes. Unset, a widget takes its parent's direction (the canvas takes the world's);
  // a subtree that must keep its picture (the map, a drawing of the board) sets LeftToRight.
  std::optional<LayoutDirection> layoutDirection;
  // Whether this node's children and text run right to left, as the layout last found.
  bool RightToLeft() const { return rightToLeft_; }
  // Whether the node itself stands mirrored (its parent runs right to left).
  bool Mirrored() const { return MirrorAxis().has_value(); }
  // The pivot where the node stands: mirrored across the rectangle when the node is.
  Vec2 PlacedPivot() const { return Mirrored() ? Vec2{1.0f - pivot.x, pivot.y} : pivot; }

  // ---- Group look, inherited by every widget below.
  bool visible = true;  // hidden widgets draw nothing and take no pointer, but keep running
  float alpha = 1.0f;
  Color tint = Color::White();
  // False lets the pointer pass through this node and all it holds.
  bool inputEnabled = true;
  // Whether this node itself takes presses (and keeps them from whatever lies under it).
  bool raycastTarget = false;
  // Clips what its descendants draw, and where they can be pressed, to its rectangle.
  bool masksChildren = false;
  // Draw this node and its subtree with its own sortingLayer / sortingOrder rather than the canvas's.
  bool overrideSorting = false;

  // How the node is drawn this frame: its ancestors' groups multiplied in.
  struct DrawState {
    bool visible = true;
    float alpha = 1.0f;
    Color tint = Color::White();
    std::optional<ClipBox> clip;  // the masks around it
    bool clippedAway = false;     // the masks leave nothing
    int layer = 0;
    int order = 0;
  };
  DrawState ComputeDrawState() const;
  // Whether the pointer can reach the node: active, visible and input-enabled all the way up.
  bool ReachableByPointer() const;

  // ---- AnimationTarget: clips fade and hide widgets through their group look.
  float AnimatedAlpha() const override { return alpha; }
  void SetAnimatedAlpha(float value) override { alpha = value; }
  void SetAnimatedVisible(bool value) override { visible = value; }

  // ---- Pointer events, sent by the input router at the start of a frame, before any Update. A press
  // goes to the top-most raycast target under the pointer; moves, the release and the click go to the
  // same node. A click is a release inside the node of a press that began on it and did not turn into
  // a drag. Handlers may change the tree (show windows, destroy nodes, load scenes).
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerMove(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  // The press will not become a click: a drag took it over, or the node could no longer be reached.
  virtual void OnPointerCancel() {}
  // Keyboard and pad focus: whether the widget takes the focus now (an enabled button or switch), and
  // its press by Enter or the pad's A, which does what a click does.
  virtual bool Focusable() const { return false; }
  virtual void OnFocusPress() {}
  // Left (-1) or Right (+1) on the focused widget: true when it took the step itself (a slider moves
  // its value), false to let the focus move on.
  virtual bool OnFocusStep(int /*direction*/) { return false; }
  // Dragging. The nearest node (the pressed one or an ancestor) that accepts drags receives them once
  // the pointer has moved past the drag threshold, or from the press on when it drags at once.
  virtual bool AcceptsDrag() const { return false; }
  virtual bool DragsAtOnce() const { return false; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

  // Called by the layout after it changed the node's size (a stretched widget on a resized window).
  virtual void OnRectChanged() {}

  // Runs the layout once when the node joins a tree, so its first frame is drawn in place.
  void Awake() override;

 protected:
  // A command in interface space with the node's world transform and the state's order and clip.
  DrawCommand MakeUiCommand(const DrawState& state) const;
  // The colour `c` as this frame draws it: the state's tint and alpha multiplied in.
  static Color Shade(Color c, const DrawState& state);

 private:
  friend class UiCanvas;
  // Lays out every widget below this node.
  void LayoutChildren();
  // Takes the direction of the nearest widget above (or of the world) unless the node sets its own.
  void ResolveDirection();

  Vec2 anchorOffset_;  // the anchor point in the parent's space, as the layout last placed it
  bool rightToLeft_ = false;
};

// A full-size transparent target that keeps every press from what lies under it: the modal blocker
// behind windows. Stretched over its parent; it draws nothing.
class InputBlocker : public UiNode {
 public:
  explicit InputBlocker(std::string name = "InputBlocker");
};

}  // namespace velvoria::engine

#pragma once
// A scrolling view: a rectangle that clips its content and lets the player drag it, with a fling that
// slows down after the release and an elastic pull-back when it is dragged past an end (or a hard stop,
// or no limits). The content is a widget of its own (`Content()`, its top-left corner at the view's top-
// left at the start) that game code fills and sizes. Scrolling runs in real time, so a list in the pause
// window scrolls too. Linked scrollbars show and set the position.

#include <string>

#include "engine/core/NodeRef.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiEvent.h"

namespace velvoria::engine {

class ScrollView : public UiNode {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };

  explicit ScrollView(std::string name, Vec2 size = {800.0f, 1000.0f});

  bool horizontal = false;
  bool vertical = true;
  Movement movement = Movement::Elastic;
  float elasticity = 0.1f;  // seconds the pull-back takes, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // the share of the fling's speed kept after one second
  UiEvent<Vec2> onValueChanged;     // the normalised position, after every move

  UiNode& Content() { return *content_; }
  // Where the view is: x 0 at the content's left end, y 1 at its top; each 0..1 within the limits.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  // Links a scrollbar to an axis: it shows the position and size, and dragging it scrolls. Null unlinks.
  void SetVerticalScrollbar(Scrollbar* bar);
  void SetHorizontalScrollbar(Scrollbar* bar);

  bool AcceptsDrag() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnPointerDown(const PointerEvent& e) override;
  void Update() override;

 private:
  // The move that brings the content back within its limits if it were shifted by `delta`.
  Vec2 Offset(Vec2 delta) const;
  Rect ContentBounds() const;  // in the view's space
  void SetContentPosition(Vec2 position);
  void UpdateScrollbars();
  void Link(NodeRef<Scrollbar>& slot, int& handler, Scrollbar* bar, bool verticalAxis);

  UiNode* content_;
  NodeRef<Scrollbar> verticalBar_;
  NodeRef<Scrollbar> horizontalBar_;
  int verticalHandler_ = 0;
  int horizontalHandler_ = 0;
  Vec2 velocity_;
  Vec2 dragStartContent_;
  Vec2 dragStartPointer_;
  Vec2 previousPosition_;
  bool dragging_ = false;
  bool updatingBars_ = false;
};

}  // namespace velvoria::engine

/*
 * Scrolls by moving the content widget's local position inside a fixed view. Drags, flings, the
 * pull-back and scrollbar input all end in SetContentPosition, which refreshes the bars and raises
 * onValueChanged. Offset is the one place that knows the limits: it returns the correction that
 * OnDrag softens and Update springs or clamps away. During a drag, Update only measures the speed,
 * which becomes the fling once dragging_ is cleared.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace velvoria::engine {

namespace {

// How far content dragged `over` units past its end shows: less and less the further it is pulled.
float Rubber(float over, float view) {
  if (view <= 0) return 0.0f;
  // The result approaches `view` but never reaches it, and keeps the sign of `over`: 200 units
  // past the end of a 1000 unit view show as about 99.
  return (1.0f - 1.0f / (std::fabs(over) * 0.55f / view + 1.0f)) * view * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`, taking about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite when the elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step has crossed the target, whichever side it came from.
  if ((target - current > 0.0f) == (output > target)) {  // never past the target
    output = target;
    velocity = 0.0f;
  }
  return output;
}

constexpr float kStopSpeed = 1.0f;  // canvas units per second below which a fling ends

}  // namespace

ScrollView::ScrollView(std::string name, Vec2 size_) : UiNode(std::move(name), size_) {
  raycastTarget = true;
  masksChildren = true;
  content_ = &AddChild<UiNode>("Content", size_);
  // Anchor and pivot both at the top left make content that is resized grow to the right and
  // downwards, so its top stays in place.
  content_->anchor = {0.0f, 1.0f};
  content_->pivot = {0.0f, 1.0f};
}

Rect ScrollView::ContentBounds() const {
  const Rect local = content_->LocalRect();
  const Vec2 scale = content_->LocalScale();
  const Vec2 at = content_->LocalPosition();
  // A negative scale swaps the corners, hence the min and max below.
  const Vec2 a = at + local.min.Scaled(scale), b = at + local.max.Scaled(scale);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

Vec2 ScrollView::Offset(Vec2 delta) const {
  if (movement == Movement::Unrestricted) return {};
  const Rect view = LocalRect();
  Rect c = ContentBounds();
  c.min += delta;
  c.max += delta;
  Vec2 off;
  if (horizontal) {
    // The short-content test comes first, because such content could otherwise satisfy either edge
    // test and be pushed to the right.
    if (c.Size().x <= view.Size().x || c.min.x > view.min.x)
      off.x = view.min.x - c.min.x;  // a short content stays at the left
    else if (c.max.x < view.max.x)
      off.x = view.max.x - c.max.x;
  }
  if (vertical) {
    if (c.Size().y <= view.Size().y || c.max.y < view.max.y)
      off.y = view.max.y - c.max.y;  // a short content stays at the top
    else if (c.min.y > view.min.y)
      off.y = view.min.y - c.min.y;
  }
  return off;
}

Vec2 ScrollView::NormalizedPosition() const {
  const Rect view = LocalRect();
  const Rect c = ContentBounds();
  const float hiddenX = c.Size().x - view.Size().x, hiddenY = c.Size().y - view.Size().y;
  // Content 3000 high in a 1000 high view hides 2000: at the top its lower edge lies 2000 below
  // the view's, which gives 1. Content that fits reports x 0 and y 1, matching where Offset holds
  // it. While content is pulled past an end the result leaves 0..1.
  return {hiddenX > 0 ? (view.min.x - c.min.x) / hiddenX : 0.0f,
          hiddenY > 0 ? (view.min.y - c.min.y) / hiddenY : 1.0f};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  const Rect view = LocalRect();
  const Rect c = ContentBounds();
  Vec2 at = content_->LocalPosition();
  const float hiddenX = c.Size().x - view.Size().x, hiddenY = c.Size().y - view.Size().y;
  if (horizontal && hiddenX > 0)
    at.x += (view.min.x - std::clamp(position.x, 0.0f, 1.0f) * hiddenX) - c.min.x;
  // The bounds move one for one with the local position, so the gap between the wanted and present
  // lower edge can be added directly.
  if (vertical && hiddenY > 0) at.y += (view.min.y - std::clamp(position.y, 0.0f, 1.0f) * hiddenY) - c.min.y;
  SetContentPosition(at);
}

void ScrollView::SetContentPosition(Vec2 position) {
  // Returning here keeps onValueChanged quiet when nothing moved, for instance when content is
  // already held at its limit.
  if (position == content_->LocalPosition()) return;
  content_->SetLocalPosition(position);
  UpdateScrollbars();
  onValueChanged.Invoke(NormalizedPosition());
}

void ScrollView::OnPointerDown(const PointerEvent&) {
  // A touch catches a running fling.
  velocity_ = {};
}

void ScrollView::OnBeginDrag(const PointerEvent& e) {
  dragging_ = true;
  velocity_ = {};
  dragStartContent_ = content_->LocalPosition();
  // Measured from the press, not from where the drag was recognised, so the distance covered in
  // between is not lost. View space makes the movement match the content's units.
  dragStartPointer_ = InverseTransformPoint(e.pressPosition);
  OnDrag(e);
}

void ScrollView::OnDrag(const PointerEvent& e) {
  if (!dragging_) return;
  const Vec2 delta = InverseTransformPoint(e.position) - dragStartPointer_;
  // Worked out from the drag's start each time, so the softened overshoot is not fed back into the
  // next event.
  Vec2 at = dragStartContent_ + Vec2{horizontal ? delta.x : 0.0f, vertical ? delta.y : 0.0f};
  // Offset expects a shift from where the content is now, not an absolute position.
  const Vec2 off = Offset(at - content_->LocalPosition());
  at += off;
  if (movement == Movement::Elastic) {
    const Rect view = LocalRect();
    // The content now sits at its limit, and subtracting puts part of the overshoot back: off -200
    // in a 1000 unit view leaves it about 99 past the end.
    if (off.x != 0) at.x -= Rubber(off.x, view.Size().x);
    if (off.y != 0) at.y -= Rubber(off.y, view.Size().y);
  }
  SetContentPosition(at);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
}

void ScrollView::Update() {
  const float dt = W().GetTime().UnscaledDeltaTime();
  // The drag speed further down divides by dt.
  if (dt <= 0) return;
  Vec2 at = content_->LocalPosition();
  const Vec2 off = Offset({});
  if (!dragging_ && (!(off == Vec2{}) || !(velocity_ == Vec2{}))) {
    for (int axis = 0; axis < 2; ++axis) {
      const bool moves = axis == 0 ? horizontal : vertical;
      float& v = axis == 0 ? velocity_.x : velocity_.y;
      float& p = axis == 0 ? at.x : at.y;
      const float o = axis == 0 ? off.x : off.y;
      if (!moves) {
        v = 0;
      } else if (movement == Movement::Elastic && o != 0) {
        // The spring takes over the fling's velocity, so running past an end turns smoothly into
        // the pull-back.
        p = SmoothDamp(p, p + o, v, elasticity, dt);
        if (std::fabs(v) < kStopSpeed) v = 0;
      } else if (inertia) {
        // The power makes the slowing independent of frame rate: at 0.135, 1000 units per second
        // falls to 135 after one second.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < kStopSpeed) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    if (movement == Movement::Clamped) {
      // Checked after the step, so a fling that crosses the limit is put back in the same frame
      // and loses its speed on that axis.
      const Vec2 clampOff = Offset(at - content_->LocalPosition());
      at += clampOff;
      if (clampOff.x != 0) velocity_.x = 0;
      if (clampOff.y != 0) velocity_.y = 0;
    }
    SetContentPosition(at);
  }
  if (dragging_ && inertia) {
    // The fling speed follows the drag, smoothed over a few frames.
    const Vec2 now = (content_->LocalPosition() - previousPosition_) / dt;
    // At 60 frames a second each frame takes about a sixth of the new speed, so holding still
    // before the release lets the fling die away.
    velocity_ = Vec2::Lerp(velocity_, now, std::min(1.0f, dt * 10.0f));
  }
  // Recorded on idle frames too; otherwise the first frame of a drag would count earlier scrolling
  // as speed.
  previousPosition_ = content_->LocalPosition();
  // Repeated even without movement, because the content or the view may have been resized.
  UpdateScrollbars();
}

void ScrollView::UpdateScrollbars() {
  updatingBars_ = true;
  const Rect view = LocalRect();
  const Rect c = ContentBounds();
  const Vec2 n = NormalizedPosition();
  if (Scrollbar* bar = verticalBar_.Get()) {
    // Short content gives more than 1, which SetSize clamps.
    bar->SetSize(c.Size().y > 0 ? view.Size().y / c.Size().y : 1.0f);
    bar->SetValueWithoutNotify(n.y);
  }
  if (Scrollbar* bar = horizontalBar_.Get()) {
    bar->SetSize(c.Size().x > 0 ? view.Size().x / c.Size().x : 1.0f);
    bar->SetValueWithoutNotify(n.x);
  }
  updatingBars_ = false;
}

void ScrollView::Link(NodeRef<Scrollbar>& slot, int& handler, Scrollbar* bar, bool verticalAxis) {
  // The handler number belongs to the old bar, so it must be removed before the slot is
  // overwritten.
  if (Scrollbar* old = slot.Get()) old->onValueChanged.Remove(handler);
  slot = bar;
  handler = 0;
  if (!bar) return;
  // The handler holds the view by a checked link: the bar may outlive it.
  handler = bar->onValueChanged.Add([self = NodeRef<ScrollView>(this), verticalAxis](float value) {
    ScrollView* view = self.Get();
    if (!view || view->updatingBars_) return;
    Vec2 n = view->NormalizedPosition();
    (verticalAxis ? n.y : n.x) = value;
    // A fling still running would carry the content away from the place the bar chose.
    view->StopMovement();
    view->SetNormalizedPosition(n);
  });
  UpdateScrollbars();
}

void ScrollView::SetVerticalScrollbar(Scrollbar* bar) {
  Link(verticalBar_, verticalHandler_, bar, true);
}

void ScrollView::SetHorizontalScrollbar(Scrollbar* bar) {
  Link(horizontalBar_, horizontalHandler_, bar, false);
}

}  // namespace velvoria::engine

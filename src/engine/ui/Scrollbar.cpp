/*
 * Maps a value in 0..1 to the handle's place along the track and back. Place turns value and size
 * into the handle's rectangle, and OnDrag inverts the same formula. Setters clamp and then call
 * Place; only SetValue raises onValueChanged, so a linked view can report its position through
 * SetValueWithoutNotify without starting a loop.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace velvoria::engine {

Scrollbar::Scrollbar(std::string name, Vec2 size_, bool vertical_)
    : UiNode(std::move(name), size_), vertical(vertical_) {
  raycastTarget = true;
  track_ = &AddChild<Image>("Track");
  track_->StretchOverParent();
  handle_ = &AddChild<Image>("Handle");
  handle_->anchor = vertical ? Vec2{0.5f, 0.0f} : Vec2{0.0f, 0.5f};
  value_ = vertical ? 1.0f : 0.0f;
  Place();
}

void Scrollbar::SetValueWithoutNotify(float value) {
  // clamp would let NaN through, so values that are not finite become 0.
  value_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
  Place();
}

void Scrollbar::SetValue(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
  size_ = std::isfinite(size) ? std::clamp(size, 0.0f, 1.0f) : 0.0f;
  Place();
}

float Scrollbar::HandleLength() const {
  const float thickness = vertical ? UiNode::size.x : UiNode::size.y;
  const float least = minHandleLength > 0 ? minHandleLength : thickness;
  // The outer min wins, so the handle never outgrows the bar: on a 600 x 28 bar, size 0.02 asks
  // for 12 and gets 28.
  return std::min(Length(), std::max(least, size_ * Length()));
}

void Scrollbar::Place() {
  const float length = HandleLength();
  // A 100 long handle on a 600 bar at value 0.5 is centred at 50 + 250 = 300.
  const float centre = length * 0.5f + value_ * (Length() - length);
  if (vertical) {
    handle_->size = {UiNode::size.x, length};
    handle_->SetAnchoredPosition({0.0f, centre});
  } else {
    handle_->size = {length, UiNode::size.y};
    handle_->SetAnchoredPosition({centre, 0.0f});
  }
}

void Scrollbar::OnBeginDrag(const PointerEvent& e) {
  // Grabbed on the handle, it keeps its hold; pressed on the track, the handle's centre jumps there.
  const float along = Along(InverseTransformPoint(e.pressPosition));
  const float handleCentre = Along(handle_->LocalPosition());
  grab_ = std::fabs(along - handleCentre) <= HandleLength() * 0.5f ? along - handleCentre : 0.0f;
  OnDrag(e);
}

void Scrollbar::OnDrag(const PointerEvent& e) {
  if (!interactable) return;
  const float length = HandleLength();
  const float travel = Length() - length;
  // A handle filling the bar has nowhere to go, and the division below needs travel above 0.
  if (travel <= 0) return;
  const Rect r = LocalRect();
  const float start = (vertical ? r.min.y : r.min.x) + length * 0.5f;
  SetValue((Along(InverseTransformPoint(e.position)) - grab_ - start) / travel);
}

}  // namespace velvoria::engine

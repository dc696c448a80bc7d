/*
 * Keeps one value within a range and lays out a track, fill and handle to show it. Pointer
 * presses, drags and focus steps all go through SetValue, which clamps, places the parts and then
 * notifies. Place turns the value into a handle position and SetFromPointer does the reverse, so
 * both must use the same half-handle inset.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace velvoria::engine {

Slider::Slider(std::string name, Vec2 size_) : UiNode(std::move(name), size_) {
  raycastTarget = true;
  track_ = &AddChild<Image>("Track");
  track_->stretchX = true;
  track_->size.y = size_.y * 0.4f;
  fill_ = &AddChild<Image>("Fill");
  // Anchored to the left edge, so Place can give the fill's width and the handle's x as plain
  // distances from that edge.
  fill_->anchor = {0.0f, 0.5f};
  fill_->pivot = {0.0f, 0.5f};
  fill_->size.y = size_.y * 0.4f;
  handle_ = &AddChild<Image>("Handle", "", Vec2{size_.y, size_.y});
  handle_->anchor = {0.0f, 0.5f};
  Place();
}

float Slider::Clamped(float value) const {
  const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  // NaN or an infinity becomes the low end, since clamping would let NaN through.
  float v = std::isfinite(value) ? std::clamp(value, low, high) : low;
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamped(value);
  Place();
}

void Slider::SetValue(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  // Compared after clamping, so pushing further past an end raises nothing.
  if (value_ != before) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
  const float range = maxValue - minValue;
  // A range of no width gives 0 instead of dividing by zero.
  return std::fabs(range) < 1e-9f ? 0.0f : std::clamp((value_ - minValue) / range, 0.0f, 1.0f);
}

void Slider::SetFromPointer(Vec2 canvas) {
  if (!interactable) return;
  const Rect r = LocalRect();
  const float half = handle_->size.x * 0.5f;
  const float left = r.min.x + half, width = std::max(1.0f, size.x - 2.0f * half);
  float t = std::clamp((InverseTransformPoint(canvas).x - left) / width, 0.0f, 1.0f);
  if (RightToLeft()) t = 1.0f - t;  // the fill runs from the right
  SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEvent& e) {
  SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  SetFromPointer(e.position);
}

void Slider::Place() {
  const float half = handle_->size.x * 0.5f;
  const float travel = std::max(0.0f, size.x - 2.0f * half);
  // The handle's centre stays half a handle inside each end: 600 wide with a 72 handle leaves 528
  // of travel, so a quarter of the range puts it at 36 + 132 = 168.
  const float x = half + NormalizedValue() * travel;
  fill_->size.x = x;
  fill_->SetAnchoredPosition({0.0f, 0.0f});
  handle_->SetAnchoredPosition({x, 0.0f});
}

bool Slider::OnFocusStep(int direction) {
  if (!interactable) return false;
  const float step = wholeNumbers ? 1.0f : (maxValue - minValue) / 10.0f;
  // At an end the clamp leaves the value alone, yet the step still counts as handled.
  SetValue(value_ + float(direction) * step);
  return true;
}

}  // namespace velvoria::engine

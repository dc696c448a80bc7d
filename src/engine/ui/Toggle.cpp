/*
 * Keeps a switch's state apart from the knob's place: a click or a setter changes the state, the
 * per-frame update moves the knob fraction towards it, and one placement step turns that fraction
 * into a position and picks the track sprite.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/World.h"

namespace velvoria::engine {

Toggle::Toggle(std::string name, Vec2 size_) : UiNode(std::move(name), size_) {
  raycastTarget = true;
  track_ = &AddChild<Image>("Track");
  track_->StretchOverParent();
  const float knob = size_.y * 0.84f;
  knob_ = &AddChild<Image>("Knob", "", Vec2{knob, knob});
  knob_->anchor = {0.0f, 0.5f};
  Place();
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  on_ = on;
  Place();
}

void Toggle::SetIsOn(bool on) {
  if (on_ == on) return;
  on_ = on;
  onValueChanged.Invoke(on_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (interactable) SetIsOn(!on_);
}

void Toggle::Update() {
  const float target = on_ ? 1.0f : 0.0f;
  if (knobPlace_ != target) {
    // A zero slideTime gives a full step, so the knob jumps and nothing divides by zero.
    const float step = slideTime > 0 ? W().GetTime().UnscaledDeltaTime() / slideTime : 1.0f;
    knobPlace_ =
        target > knobPlace_ ? std::min(target, knobPlace_ + step) : std::max(target, knobPlace_ - step);
  }
  Place();
}

void Toggle::Place() {
  if (!GetWorld()) knobPlace_ = on_ ? 1.0f : 0.0f;  // before the first frame, no slide
  track_->sprite = on_ || offSprite.empty() ? onSprite : offSprite;
  const float inset = (size.y - knob_->size.y) * 0.5f;
  const float half = knob_->size.x * 0.5f;
  // With the default 168 x 88 size the knob is 73.92 wide and the inset 7.04, so its centre runs
  // 80 units, from 44 to 124.
  const float travel = std::max(0.0f, size.x - 2.0f * (inset + half));
  knob_->SetAnchoredPosition({inset + half + knobPlace_ * travel, 0.0f});
}

}  // namespace velvoria::engine

/*
 * Pointer events set two flags, held and inside, that decide the pressed look in Draw, while a
 * click reaches onClick only if the button is interactable.
 */
#include "engine/ui/Button.h"

namespace velvoria::engine {

Button::Button(std::string name, std::string spriteName, Vec2 size_)
    : Image(std::move(name), std::move(spriteName), size_) {
  raycastTarget = true;
}

void Button::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // Replaces whatever tint was set before, but only on a real change.
  tint = interactable ? Color::White() : disabledTint;
  if (!interactable) held_ = false;
}

void Button::OnPointerDown(const PointerEvent&) {
  held_ = interactable_;
  inside_ = true;
}

void Button::OnPointerMove(const PointerEvent& e) {
  // held_ stays set, so dragging off and back darkens the button again.
  inside_ = ContainsCanvasPoint(e.position);
}

void Button::OnPointerUp(const PointerEvent&) {
  held_ = false;
}

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable_) onClick.Invoke();
}

void Button::OnPointerCancel() {
  held_ = false;
}

void Button::Draw(DrawList& list) const {
  const DrawState state = ComputeDrawState();
  if (!state.visible || state.clippedAway) return;
  const bool disabled = !interactable_ && !disabledSprite.empty();
  // Disabling clears held_, so the pressed colour never multiplies the disabled sprite.
  DrawGraphic(list, state, disabled ? disabledSprite : sprite, IsHeld() ? color * pressedColor : color);
}

}  // namespace velvoria::engine

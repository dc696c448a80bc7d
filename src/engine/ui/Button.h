#pragma once
// A pressable picture: an Image that takes presses and raises onClick when a press that began on it is
// released on it (not when it turned into a scroll). It darkens while held with the pointer on it and,
// when not interactable, shows its disabled sprite and greys what it holds. Its node name is its stable
// name: the scripted player presses buttons by it, --list-buttons lists it.

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

namespace velvoria::engine {

class Button : public Image {
 public:
  explicit Button(std::string name, std::string spriteName = {}, Vec2 size = {420.0f, 150.0f});

  UiEvent<> onClick;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Held down with the pointer over it.
  bool IsHeld() const { return held_ && inside_; }

  std::string disabledSprite;                 // empty: the normal sprite, greyed
  Color pressedColor = Color::Rgb(0xD8D8E0);  // multiplies the picture while held
  Color disabledTint = Color::Rgb(0xB8B8C4);  // multiplies the button and all it holds when disabled

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerMove(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnPointerCancel() override;
  bool Focusable() const override { return interactable_; }
  void OnFocusPress() override {
    if (interactable_) onClick.Invoke();
  }
  void Draw(DrawList& list) const override;

 private:
  bool interactable_ = true;
  bool held_ = false;
  bool inside_ = false;
};

}  // namespace velvoria::engine

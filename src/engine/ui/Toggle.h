#pragma once
// An on/off switch: a track whose sprite shows the state and a knob that slides to its end in a short
// real-time animation (so it also moves in a paused game). A click flips it; onValueChanged hears the
// new state. The sound and music switches of the options use it.

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

namespace velvoria::engine {

class Toggle : public UiNode {
 public:
  explicit Toggle(std::string name, Vec2 size = {168.0f, 88.0f});

  bool interactable = true;
  std::string onSprite, offSprite;  // the track in each state; the knob is Knob()'s own sprite
  float slideTime = 0.12f;          // seconds of real time for the knob's slide
  UiEvent<bool> onValueChanged;

  bool IsOn() const { return on_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  Image& Track() { return *track_; }
  Image& Knob() { return *knob_; }

  void OnPointerClick(const PointerEvent& e) override;
  bool Focusable() const override { return interactable; }
  void OnFocusPress() override {
    if (interactable) SetIsOn(!on_);
  }
  void Update() override;
  void OnRectChanged() override { Place(); }

 private:
  void Place();

  Image* track_;
  Image* knob_;
  bool on_ = false;
  float knobPlace_ = 0.0f;  // the knob's place, 0 at the off end
};

}  // namespace velvoria::engine

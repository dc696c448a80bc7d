#pragma once
// A horizontal slider: a track, a fill from its left end to the value and a handle at the value. A press
// on it jumps the value to the pointer and the handle follows the drag; onValueChanged hears every new
// value. Volume controls and settings use it.

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

namespace velvoria::engine {

class Slider : public UiNode {
 public:
  explicit Slider(std::string name, Vec2 size = {600.0f, 72.0f});

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  bool interactable = true;
  UiEvent<float> onValueChanged;

  float Value() const { return value_; }
  // Clamps (and rounds, with wholeNumbers) the value; raises onValueChanged when it changed.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value as a fraction of the range, 0 at the left.
  float NormalizedValue() const;

  Image& Track() { return *track_; }
  Image& Fill() { return *fill_; }
  Image& Handle() { return *handle_; }

  bool AcceptsDrag() const override { return true; }
  bool DragsAtOnce() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  // The keyboard's focus: Left and Right move the value a tenth of the range (one, with whole numbers).
  bool Focusable() const override { return interactable; }
  bool OnFocusStep(int direction) override;
  void OnRectChanged() override { Place(); }
  void Update() override { Place(); }

 private:
  float Clamped(float value) const;
  void SetFromPointer(Vec2 canvas);
  void Place();  // the fill and handle for the value

  Image* track_;
  Image* fill_;
  Image* handle_;
  float value_ = 0.0f;
};

}  // namespace velvoria::engine

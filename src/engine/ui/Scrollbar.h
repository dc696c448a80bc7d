#pragma once
// A scrollbar: a track with a handle whose length shows how much of the content the view shows (`Size`,
// a fraction) and whose place shows where the view is (`Value`: for a vertical bar 1 at the top, 0 at
// the bottom; for a horizontal one 0 at the left). Dragging it, or pressing on its track, moves the
// value; a ScrollView linked to it follows, and moves it as the content scrolls.

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"

namespace velvoria::engine {

class Scrollbar : public UiNode {
 public:
  explicit Scrollbar(std::string name, Vec2 size = {28.0f, 600.0f}, bool vertical = true);

  bool vertical;
  bool interactable = true;
  // The handle is never shorter than this (canvas units); by default as long as the bar is thick.
  float minHandleLength = 0.0f;
  UiEvent<float> onValueChanged;

  float Value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float Size() const { return size_; }
  void SetSize(float size);

  Image& Track() { return *track_; }
  Image& Handle() { return *handle_; }

  bool AcceptsDrag() const override { return true; }
  bool DragsAtOnce() const override { return true; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnRectChanged() override { Place(); }
  void Update() override { Place(); }

 private:
  float Along(Vec2 local) const { return vertical ? local.y : local.x; }
  float Length() const { return vertical ? UiNode::size.y : UiNode::size.x; }
  float HandleLength() const;
  void Place();

  Image* track_;
  Image* handle_;
  float value_ = 1.0f;
  float size_ = 1.0f;
  float grab_ = 0.0f;  // where along the handle the drag holds it, from its centre
};

}  // namespace velvoria::engine

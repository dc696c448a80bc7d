#pragma once
// The map's corner buttons' companions. MapButton slides its button off the screen while a window is
// open and back when the last one closes, by one of eight clips picked by its side and length.
// MapBottomButtonPosition lifts a bottom-edge button over the bottom banner while one is shown.
// MapVideoButton is the video-rewards button's highlight, which the video-rewards window drives.
// Each is a child of the button it moves.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"

namespace velvoria {

class MapButton : public engine::Node {
 public:
  MapButton(bool left, bool longButton);

  bool isLeft;
  bool isLong;

  void ShowButton();
  void HideButton();
  // The clip it played last ("ShowButtonLeft", "HideLongRight", ...), empty before the first.
  const std::string& LastClip() const { return lastClip_; }

  void Awake() override;

 private:
  void PlayClip(bool show);
  engine::ClipPlayer* player_ = nullptr;
  std::string lastClip_;
};

class MapBottomButtonPosition : public engine::Node {
 public:
  MapBottomButtonPosition() : Node("MapBottomButtonPosition") {}

  static constexpr float kNormalHeight = 107;
  static constexpr float kRaisedHeight = 246;
  bool Raised() const { return raised_; }

  void Update() override;

 private:
  bool raised_ = false;
};

class MapVideoButton : public engine::Node {
 public:
  MapVideoButton() : Node("MapVideoButton") {}

  engine::Image* highlight = nullptr;  // a glow behind the button
  engine::UiNode* image = nullptr;     // the icon that pulses while highlighted

  void HilightButton();
  void UnHilightButton();
  bool Highlighted() const { return animating_; }

  void Update() override;

 private:
  bool animating_ = false;
  float phase_ = 0;
};

}  // namespace velvoria

#pragma once
// The press of an animated button: a click shrinks the button to `minScale` and grows it back in real
// time (about 0.16 s with the defaults), plays the click, and only then runs the button's action, kept in
// `buttonHandler`. The flag `AnimationOn`, shared by every animated button, keeps all other animated
// buttons and the scene menus' back key out while a press plays; every scene load clears it. Attached
// as a child of the Button it animates.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

namespace velvoria {

class ButtonAnimation : public engine::Node {
 public:
  // A press animation is running somewhere.
  static inline bool AnimationOn = false;

  explicit ButtonAnimation(std::string name = "ButtonAnimation");

  engine::UiEvent<> buttonHandler;  // the button's real action, run after the press
  float animSpeed = 2.5f;           // scale units per second
  float minScale = 0.8f;
  double previusFrameTime = 0.0;  // real time of the last step

  // The press is playing on this button.
  bool Pressing() const { return pressing_; }

  // Adds its press handler to the button's click list.
  void Awake() override;
  // A press cut short (the button hidden or destroyed) must not leave every button locked.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnClick();
  engine::Routine Press();
  void EndPress();
  double Now() const;

  engine::Button* button_ = nullptr;
  int clickHandler_ = 0;
  bool pressing_ = false;
};

// A button with its press animation, in one call: `action` is its handler.
engine::Button& AddAnimatedButton(engine::Node& parent, std::string name, std::string sprite,
                                  engine::Vec2 size, std::function<void()> action);

}  // namespace velvoria

#pragma once
// The lives display: a heart with the number of lives in it and, beside it, the time to the next life
// (or "Full", or the time left of unlimited lives under an infinity sign). The count follows the lives
// manager's events (and is read afresh when the display is shown); the countdown is read every frame, as
// it ticks. The game screen's lives-and-gold panel and the map's top bar both hold one.

#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/UiNode.h"

namespace velvoria {

class LifesButton : public engine::UiNode {
 public:
  explicit LifesButton(std::string name = "LifesButton", engine::Vec2 size = {330.0f, 120.0f});

  engine::Label* lifesCount;  // inside the heart
  engine::Label* lifesTimer;  // beside it

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnLifesCountChanged(int lifes);
  void OnUnlimChanged(bool unlimited);
  // Both texts from the lives manager as it stands.
  void Refresh();
  bool subscribed_ = false;
};

}  // namespace velvoria

#pragma once
// The lives-and-gold panel of the game screen: a lives display and a gold counter on a plate that hangs
// from the top edge. Show() and Hide() slide it between its shown place (0, -100) and its hidden place
// (0, 500) from the top edge at 1000 units a second, on real time, so that it moves in a paused game.
// The game screen decides when; the map may hold one too.

#include <string>

#include "engine/ui/UiNode.h"

namespace velvoria {

class GoldCointsText;
class LifesButton;

class LifesAndCoins : public engine::UiNode {
 public:
  explicit LifesAndCoins(std::string name = "LifesAndCoins");

  engine::Vec2 showPosition{0.0f, -100.0f};
  engine::Vec2 hidePosition{0.0f, 500.0f};
  float speed = 1000.0f;  // units per real second

  LifesButton* lifesButton;
  GoldCointsText* goldText;

  void Show();
  void Hide();
  // How far below the top edge the shown panel reaches, in canvas units: windows that come with it
  // keep their titles below this.
  float ShownDepth() const { return -showPosition.y + size.y; }
  bool IsShowing() const { return showing_; }
  bool IsHiding() const { return hiding_; }

  void Update() override;

 private:
  double Now() const;
  void Step(engine::Vec2 target, bool& flag);

  bool showing_ = false;
  bool hiding_ = false;
  double lastTime_ = 0.0;
};

}  // namespace velvoria

/*
 * Slides a panel with the lives button and the gold counter between a hidden and a shown position.
 * Show and Hide only record the direction and the time; Update then calls Step until the target is
 * reached and Step clears the flag it was given. The two flags are never set together, so the
 * latest call wins, even half-way through a slide.
 */
#include "game/ui/LifesAndCoins.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/ui/GoldCointsText.h"
#include "game/ui/LifesButton.h"

namespace velvoria {

namespace {
constexpr engine::Color kInk = engine::Color::Rgb(0x1B1436);
}

LifesAndCoins::LifesAndCoins(std::string name) : UiNode(std::move(name), {760.0f, 170.0f}) {
  anchor = {0.5f, 1.0f};
  pivot = {0.5f, 1.0f};
  auto& plate = AddChild<engine::Image>("Plate", "ui_bar", size);
  plate.slice = engine::SpriteSlice{70, 30, 70, 70, 1.0f};
  plate.raycastTarget = true;
  lifesButton = &AddChild<LifesButton>();
  lifesButton->SetLocalPosition({-175.0f, -5.0f});
  auto& coin = AddChild<engine::Image>("Coin", "ui_gold_coin", engine::Vec2{110.0f, 110.0f});
  coin.SetLocalPosition({95.0f, -5.0f});
  auto& goldPlate = AddChild<engine::Image>("GoldPlate", "ui_counter_plate", engine::Vec2{200.0f, 84.0f});
  goldPlate.slice = engine::SpriteSlice{40, 40, 40, 40, 1.0f};
  goldPlate.SetLocalPosition({250.0f, -5.0f});
  goldText = &goldPlate.AddChild<GoldCointsText>();
  goldText->size = {170.0f, 70.0f};
  goldText->fontSize = 48;
  goldText->shrinkToFit = true;
  goldText->outline = kInk;
  goldText->outlineWidth = 3;
  goldText->SetLocalPosition({0.0f, 2.0f});
  SetAnchoredPosition(hidePosition);
}

double LifesAndCoins::Now() const {
  // Real time, so the panel still slides while game time is stopped; outside a world it reads 0.
  return GetWorld() ? W().GetTime().RealtimeSinceStartup() : 0.0;
}

void LifesAndCoins::Show() {
  // Restarting the clock keeps idle time out of the first step.
  lastTime_ = Now();
  showing_ = true;
  hiding_ = false;
}

void LifesAndCoins::Hide() {
  lastTime_ = Now();
  hiding_ = true;
  showing_ = false;
}

void LifesAndCoins::Step(engine::Vec2 target, bool& flag) {
  const double now = Now();
  const float step = speed * float(now - lastTime_);
  lastTime_ = now;
  const engine::Vec2 at = AnchoredPosition();
  const engine::Vec2 to = target - at;
  const float distance = to.Length();
  // This also catches distance 0, by which the last line could not divide. With 100 units to go
  // and a step of 25, the panel moves a quarter of the way.
  if (distance <= step) {
    SetAnchoredPosition(target);
    flag = false;
    return;
  }
  SetAnchoredPosition(at + to * (step / distance));
}

void LifesAndCoins::Update() {
  if (showing_) {
    Step(showPosition, showing_);
  } else if (hiding_) {
    Step(hidePosition, hiding_);
  }
}

}  // namespace velvoria

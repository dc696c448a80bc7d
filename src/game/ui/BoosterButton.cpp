/*
 * Builds a booster slot from child pictures and switches it between three looks. Each state setter
 * writes the frame's sprite and scale, the badge or cancel mark, and whether it takes presses, so
 * the states can follow each other in any order. The frame's sprite is the only record of the
 * state, which IsActiveState reads back.
 */
#include "game/ui/BoosterButton.h"

#include "game/ui/ButtonAnimation.h"

namespace velvoria {

namespace {
constexpr engine::Color kInk = engine::Color::Rgb(0x1B1436);
constexpr float kSize = 196.0f;
}  // namespace

BoosterButton::BoosterButton(std::string name, std::string icon, std::function<void()> action)
    : Button(std::move(name), {}, {kSize, kSize}) {
  color = engine::Color::Clear();  // the frame and the icon are its picture
  image = &AddChild<engine::Image>("Slot", normalSprite, engine::Vec2{kSize, kSize});
  auto& picture =
      AddChild<engine::Image>("Icon", std::move(icon), engine::Vec2{kSize * 0.78f, kSize * 0.78f});
  picture.SetLocalPosition({0.0f, 2.0f});
  countImage = &AddChild<engine::Image>("Badge", "ui_badge_count", engine::Vec2{78.0f, 78.0f});
  countImage->SetLocalPosition({kSize * 0.34f, -kSize * 0.32f});
  countText = &countImage->AddChild<engine::Label>("Count", "", engine::Vec2{62.0f, 50.0f});
  countText->fontSize = 40;
  countText->shrinkToFit = true;
  countText->outline = kInk;
  countText->outlineWidth = 3;
  countText->SetLocalPosition({0.0f, 2.0f});
  cancelMark = &AddChild<engine::Image>("CancelMark", "ui_badge_cancel", engine::Vec2{78.0f, 78.0f});
  // Copied once: code that moves the badge later must move the mark too.
  cancelMark->SetLocalPosition(countImage->LocalPosition());
  cancelMark->SetActive(false);
  press_ = &AddChild<ButtonAnimation>();
  // Kept out of the button's own click list, so it runs only after the press animation.
  press_->buttonHandler.Add(std::move(action));
}

bool BoosterButton::Pressing() const {
  return press_->Pressing();
}

void BoosterButton::ShowCancelMark(bool show) {
  cancelMark->SetActive(show);
  countImage->SetActive(!show);
}

// The slot in use stands a little out of the bar.
constexpr float kActiveScale = 1.12f;

void BoosterButton::SetNormalState() {
  image->sprite = normalSprite;
  image->SetLocalScale(1.0f);
  ShowCancelMark(false);
  SetInteractable(true);
}

void BoosterButton::SetActiveState() {
  image->sprite = activeSprite;
  // Only the frame grows, since the icon and badge are its siblings: 196 * 1.12 is about 220,
  // reaching 110 above the centre.
  image->SetLocalScale(kActiveScale);
  ShowCancelMark(true);
  SetInteractable(true);
}

void BoosterButton::SetLockedState() {
  image->sprite = lockedSprite;
  image->SetLocalScale(1.0f);
  ShowCancelMark(false);
  SetInteractable(false);
}

}  // namespace velvoria

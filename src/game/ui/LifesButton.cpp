/*
 * Draws the lives display and keeps its two texts in step with LifesManager. The count changes on
 * the manager's two events, while the timer text is fetched again in each Update. Refresh reads
 * both when the display is enabled, and subscribed_ pairs each subscription with one removal.
 */
#include "game/ui/LifesButton.h"

#include "engine/ui/Image.h"
#include "game/progress/LifesManager.h"
#include "game/services/Localisation.h"

namespace velvoria {

namespace {
constexpr engine::Color kInk = engine::Color::Rgb(0x1B1436);
}

LifesButton::LifesButton(std::string name, engine::Vec2 size) : UiNode(std::move(name), size) {
  auto& plate = AddChild<engine::Image>("Plate", "ui_counter_plate", engine::Vec2{size.x - 40.0f, 84.0f});
  plate.slice = engine::SpriteSlice{40, 40, 40, 40, 1.0f};
  plate.SetLocalPosition({20.0f, 0.0f});
  auto& heart = AddChild<engine::Image>("Heart", "ui_life_heart", engine::Vec2{size.y, size.y});
  // Puts the heart flush with the left edge: at the default 330 by 120 its centre is at -105 and
  // it spans -165 to -45.
  heart.SetLocalPosition({-size.x * 0.5f + size.y * 0.5f, 0.0f});
  lifesCount = &heart.AddChild<engine::Label>("LifesCount", "", engine::Vec2{size.y * 0.7f, size.y * 0.5f});
  lifesCount->fontSize = 50;
  lifesCount->richText = true;
  lifesCount->shrinkToFit = true;
  lifesCount->outline = kInk;
  lifesCount->outlineWidth = 3;
  lifesCount->SetLocalPosition({0.0f, 4.0f});
  // Takes what the heart leaves, less a gap of 20: by default 190 wide and centred at 70, so it
  // runs from -25 to the right edge at 165.
  lifesTimer = &AddChild<engine::Label>("LifesTimer", "", engine::Vec2{size.x - size.y - 20.0f, 70.0f});
  lifesTimer->fontSize = 44;
  lifesTimer->shrinkToFit = true;
  lifesTimer->outline = kInk;
  lifesTimer->outlineWidth = 3;
  lifesTimer->SetLocalPosition({size.y * 0.5f + 10.0f, 2.0f});
}

// Shown (first, or again after being hidden), it shows the lives as they stand at once, before its first
// update, and catches up with the changes it did not hear.
void LifesButton::OnEnable() {
  Refresh();
  if (subscribed_) return;
  LifesManager::LifesCountChanged.Subscribe(this, &LifesButton::OnLifesCountChanged);
  LifesManager::UnlimChanged.Subscribe(this, &LifesButton::OnUnlimChanged);
  subscribed_ = true;
}

void LifesButton::OnDisable() {
  if (!subscribed_) return;
  LifesManager::LifesCountChanged.Unsubscribe(this, &LifesButton::OnLifesCountChanged);
  LifesManager::UnlimChanged.Unsubscribe(this, &LifesButton::OnUnlimChanged);
  subscribed_ = false;
}

void LifesButton::OnLifesCountChanged(int lifes) {
  const LifesManager* manager = LifesManager::Instance;
  // During unlimited lives a plain number must not replace the text that LifesCountText gave;
  // OnUnlimChanged rewrites the count when that state changes.
  if (manager && manager->UnlimitedLifes()) return;
  lifesCount->text = std::to_string(lifes);
}

// The flag is not needed: the manager's text is read again for either direction of the change.
void LifesButton::OnUnlimChanged(bool) {
  if (const LifesManager* manager = LifesManager::Instance) lifesCount->text = manager->LifesCountText();
}

void LifesButton::Update() {
  if (const LifesManager* lifes = LifesManager::Instance)
    lifesTimer->text = lifes->LifesTimerText(Localisation::GetString(LifesManager::kFullKey));
}

void LifesButton::Refresh() {
  const LifesManager* lifes = LifesManager::Instance;
  // Without a manager both labels keep the text they had, which is empty at first.
  if (!lifes) return;
  lifesCount->text = lifes->LifesCountText();
  lifesTimer->text = lifes->LifesTimerText(Localisation::GetString(LifesManager::kFullKey));
}

}  // namespace velvoria

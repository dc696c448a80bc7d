/*
 * Builds the start menu's play button from two rounded shapes and a localised label, and passes a
 * press on to the menu. The button holds no pointer to the menu but looks it up at each press. An
 * intro clip plays at Start while gameJustStarted is set, and clears it.
 */
#include "game/map/PlayButton.h"

#include <cmath>
#include <vector>

#include "engine/render/PolygonRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Label.h"
#include "game/map/StartMenu.h"
#include "game/services/LocalisedUIText.h"
#include "game/services/SoundManager.h"
#include "game/ui/SceneMenu.h"

namespace velvoria {

namespace {

using engine::Color;
using engine::Vec2;

// A rounded bar of `size` around the origin.
std::vector<Vec2> RoundedBar(Vec2 size, float radius) {
  // Each corner adds 9 points on a quarter circle, 36 in all, running counter-clockwise. The
  // radius must not exceed half the shorter side. For the 576 by 166 face with radius 83, the
  // corner centres fall at x = ±205, y = 0, so the ends become half circles.
  std::vector<Vec2> points;
  const Vec2 half = size * 0.5f;
  const Vec2 centres[] = {{half.x - radius, half.y - radius},
                          {-half.x + radius, half.y - radius},
                          {-half.x + radius, -half.y + radius},
                          {half.x - radius, -half.y + radius}};
  constexpr int kSteps = 8;
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= kSteps; ++i) {
      float a = (90.0f * corner + 90.0f * float(i) / kSteps) * engine::kPi / 180.0f;
      points.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
    }
  return points;
}

// Searches from each ancestor in turn, nearest first, so the menu may sit beside the button's
// branch instead of directly above it.
StartMenu* MenuAbove(engine::Node& node) {
  for (engine::Node* n = node.Parent(); n; n = n->Parent())
    if (auto* menu = dynamic_cast<StartMenu*>(SceneMenu::FindIn(*n))) return menu;
  return nullptr;
}

}  // namespace

PlayButton::PlayButton() : Button("PlayButton", "", kSize) {
  color = Color::Clear();  // drawn by its rim and face
  auto& rim = AddChild<engine::PolygonRenderer>("Rim");
  rim.space = engine::DrawSpace::Interface;
  rim.points = RoundedBar(kSize, 95);
  rim.color = Color::Rgb(0x7A4A12);
  auto& face = AddChild<engine::PolygonRenderer>("Face");
  face.space = engine::DrawSpace::Interface;
  face.points = RoundedBar({576, 166}, 83);
  face.color = Color::Rgb(0xF4B73E);
  face.SetLocalPosition({0, 4});
  auto& label = AddChild<engine::UiText>("PlayPrompt", "Play");
  label.size = 84;
  label.color = Color::Rgb(0x3B2207);
  label.SetLocalPosition({0, 4});
  label.AddChild<LocalisedUIText>();
  onClick.Add([this] {
    StartMenu* menu = MenuAbove(*this);
    // A press is ignored, without a click sound, while a scene loads or a window is open, so it
    // can't start a second load.
    if (!menu || menu->Loading() || menu->CurrentWindow()) return;
    if (SoundManager* sound = SoundManager::Instance) sound->PlaySound(sound->buttonClick);
    menu->OnPlayButton();
  });
}

void PlayButton::Start() {
  if (!gameJustStarted) return;
  gameJustStarted = false;
  anim = &AddChild<engine::ClipPlayer>("PlayButtonAnimation");
  anim->timeMode = engine::AnimationTime::Real;
  anim->SetTarget(this);
  // Plays only if the clip could be added; otherwise the button stays as built.
  if (anim->AddClip("Animations/PlayButton/Intro", "Intro")) anim->Play("Intro");
}

}  // namespace velvoria

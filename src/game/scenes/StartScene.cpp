#include "game/scenes/StartScene.h"

#include <cmath>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/ScreenFill.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiCanvas.h"
#include "game/model/SceneIndexes.h"
#include "game/scenes/ResumeOffer.h"
#include "game/services/LocalisedUIText.h"
#include "game/services/SoundManager.h"

namespace velvoria {

namespace {

using engine::Color;
using engine::DrawSpace;
using engine::Vec2;

// The backdrop: the whole window, canvas and letterbox alike, with a lighter glow.
void AddBackdrop(engine::Node& root) {
  auto& back = root.AddChild<engine::ScreenFill>("Backdrop", Color::Rgb(0x1B2440));
  back.space = DrawSpace::Interface;
  back.sortingLayer = -10;
  auto& glow = root.AddChild<engine::SpriteRenderer>("Glow", "trail");
  glow.space = DrawSpace::Interface;
  glow.sortingLayer = -9;
  glow.size = {1700, 1700};
  glow.SetLocalPosition({0, 380});
  glow.color = Color::Rgb(0x5A6FD8).WithAlpha(0.30f);
}

// A rounded bar of `size` around the origin, for the play button.
std::vector<Vec2> RoundedBar(Vec2 size, float radius) {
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

constexpr Vec2 kButtonSize{600, 190};

// The play button: a click on it opens the game scene with the level to play. An interface button (its
// own picture is the polygons below it), so the pointer reaches it through the interface and tools can
// press it by its name.
class PlayButton : public engine::Button {
 public:
  PlayButton() : Button("PlayButton", "", kButtonSize) {
    color = Color::Clear();  // drawn by its rim and face
    onClick.Add([this] {
      if (loading_) return;
      if (SoundManager* sound = SoundManager::Instance) sound->PlaySound(sound->buttonClick);
      loading_ = W().Scenes().LoadSceneAsync(SceneIndexes::Game) != nullptr;
    });
  }

 private:
  bool loading_ = false;
};

// The play prompt: a golden bar with the localised word on it.
void AddPlayButton(engine::Node& root) {
  auto& canvas = root.AddChild<engine::UiCanvas>("StartCanvas");
  auto& button = canvas.AddChild<PlayButton>();
  button.SetLocalPosition({0, -330});
  auto& rim = button.AddChild<engine::PolygonRenderer>("Rim");
  rim.space = DrawSpace::Interface;
  rim.points = RoundedBar(kButtonSize, 95);
  rim.color = Color::Rgb(0x7A4A12);
  auto& face = button.AddChild<engine::PolygonRenderer>("Face");
  face.space = DrawSpace::Interface;
  face.sortingOrder = 1;
  face.points = RoundedBar({576, 166}, 83);
  face.color = Color::Rgb(0xF4B73E);
  face.SetLocalPosition({0, 4});
  auto& label = button.AddChild<engine::UiText>("PlayPrompt", "Play");
  label.size = 84;
  label.sortingOrder = 2;
  label.color = Color::Rgb(0x3B2207);
  label.SetLocalPosition({0, 4});
  label.AddChild<LocalisedUIText>();
}

}  // namespace

void BuildStartScene(engine::Node& root) {
  AddBackdrop(root);

  auto& logo = root.AddChild<engine::SpriteRenderer>("Logo", "logo");
  logo.space = DrawSpace::Interface;
  logo.size = {960, 600};  // the emblem art is 16:10
  logo.SetLocalPosition({0, 380});

  AddPlayButton(root);

  // A level the game was interrupted in is offered back before anything else (ResumeOffer.h).
  OfferLevelResume(root);
}

}  // namespace velvoria

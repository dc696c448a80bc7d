#include "game/board/Points.h"

#include <string>

#include "engine/core/World.h"

namespace velvoria {

namespace {

// The label rises over stones of every colour and over the dark backdrop, so it carries both a light
// ink and a dark ring: a thick near-black outline separates it from any stone, yellow and white ones
// included, and the ink, the stone's colour lifted most of the way to white, reads on the backdrop
// while keeping the stone's hue.
constexpr engine::Color kOutline = engine::Color::Rgb(0x0B0F22);
constexpr float kOutlineWidth = 0.07f;  // world units: about a fifth of the digits' height
constexpr float kTowardsWhite = 0.55f;

}  // namespace

Points::Points() : Node("Points") {
  text = &AddChild<engine::TextRenderer>("Text");
  text->size = 0.42f;
  text->outline = kOutline;
  text->outlineWidth = kOutlineWidth;
  text->richText = false;
}

engine::Color Points::InkFor(engine::Color stone) {
  return engine::Color::Lerp(stone, engine::Color::White(), kTowardsWhite);
}

void Points::OnTakenFromPool() {
  text->color = InkFor(colorDefault);
}

void Points::ShowPoints(int points, int itemNumber) {
  text->text = std::to_string(points);
  text->color = InkFor(ColorOrDefault(itemNumber));
  StartRoutine(Rise());
}

engine::Routine Points::Rise() {
  const double end = W().GetTime().GameTime() + ShowTime;
  while (W().GetTime().GameTime() < end) {
    SetLocalPosition(LocalPosition() + engine::Vec2{0.0f, UpMoveSpeed * W().GetTime().DeltaTime()});
    co_await engine::NextFrame();
  }
  if (pool)
    pool->Return(*this);
  else
    Destroy();
}

}  // namespace velvoria

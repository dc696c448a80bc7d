#include "game/board/Points.h"

#include <string>

#include "engine/core/World.h"

namespace velvoria {

Points::Points() : Node("Points") {
  text = &AddChild<engine::TextRenderer>("Text");
  text->size = 0.42f;
  text->outline = engine::Color::Rgb(0x141A33);
  text->outlineWidth = 0.05f;
  text->richText = false;
}

void Points::OnTakenFromPool() {
  text->color = colorDefault;
}

void Points::ShowPoints(int points, int itemNumber) {
  text->text = std::to_string(points);
  text->color = ColorOrDefault(itemNumber);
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

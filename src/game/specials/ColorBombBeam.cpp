/*
 * Draws a jagged line between two fixed points and redraws it on a timer. SetupBeam must come
 * first: it fills the point list, without which Rebuild does nothing, and starts the removal
 * timer. Update then calls Rebuild whenever the interval has passed.
 */
#include "game/specials/ColorBombBeam.h"

#include "engine/core/World.h"
#include "game/model/PlayOptions.h"

namespace velvoria {

ColorBombBeam::ColorBombBeam() : engine::Node("ColorBombBeam") {
  haloRend = &AddChild<engine::LineRenderer>("Halo");
  lRend = &AddChild<engine::LineRenderer>("Line");
  light1 = &AddChild<engine::SpriteRenderer>("Light1");
  light2 = &AddChild<engine::SpriteRenderer>("Light2");
}

void ColorBombBeam::SetupBeam(engine::Vec2 a, engine::Vec2 b, float lifeTime) {
  pointA = a;
  pointB = b;
  light1->SetWorldPosition(a);
  light2->SetWorldPosition(b);
  points.assign(static_cast<std::size_t>(pointsCount), a);
  lRend->sortingOrder = 10;
  Rebuild();
  StartRoutine(RemoveAfter(lifeTime));
}

void ColorBombBeam::Update() {
  // With reduced motion the beam keeps its first shape instead of flickering.
  if (PlayOptions::ReducedMotion()) return;
  timer += W().GetTime().DeltaTime();
  if (timer <= timerTimeOut) return;
  timer = 0.0f;
  Rebuild();
}

void ColorBombBeam::Rebuild() {
  if (points.size() < 5) return;
  engine::Random& rand = random ? *random : ownRandom_;
  const auto at = [this](int index) -> engine::Vec2& { return points[static_cast<std::size_t>(index)]; };
  // Each rebuild starts again from the straight line, so the jitter does not build up. The
  // midpoint must be set before the quarter points: ends at 0 and 8 give C = 4, then B = 2 and D =
  // 6.
  at(pointIndexA) = pointA;
  at(pointIndexE) = pointB;
  at(pointIndexC) = (pointA + pointB) / half;
  at(pointIndexB) = (pointA + at(pointIndexC)) / half;
  at(pointIndexD) = (at(pointIndexC) + pointB) / half;
  // The jitter follows the beam's length: a tenth of a point's share of it.
  const float d = (pointB - pointA).Length() / static_cast<float>(pointsCount);
  // A beam 10 units long has d = 2 and a jitter of 2 / (5 * 2) = 0.2 each way.
  randomness = d / (static_cast<float>(pointsCount) * half);
  for (int i = 0; i < pointsCount; ++i) {
    // The ends stay fixed so that the line meets its two glows.
    if (i == pointIndexA || i == pointIndexE) continue;
    at(i) += engine::Vec2{rand.Range(-randomness, randomness), rand.Range(-randomness, randomness)};
  }
  lRend->SetPositions(points);
  haloRend->SetPositions(points);
}

engine::Routine ColorBombBeam::RemoveAfter(float seconds) {
  co_await engine::Wait(seconds);
  Destroy();
}

}  // namespace velvoria

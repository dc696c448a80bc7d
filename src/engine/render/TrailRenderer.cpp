/*
 * Keeps a queue of timestamped positions, oldest at the front, and turns it into one coloured
 * line. Update() drops expired points before it may append one. Draw() is const, so it skips
 * expired points itself and adds the node's current position as an unrecorded head.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/World.h"

namespace velvoria::engine {

double TrailRenderer::Now() const {
  return GetWorld() ? GetWorld()->GetTime().GameTime() : 0.0;
}

// Points are appended in time order, so the loop can stop at the first one still alive.
void TrailRenderer::DropExpired(double now) {
  while (!points_.empty() && now - points_.front().born > double(time)) points_.pop_front();
}

void TrailRenderer::AddPosition(Vec2 world) {
  points_.push_back({world, Now()});
}

void TrailRenderer::Update() {
  const double now = Now();
  DropExpired(now);
  if (!emitting) return;
  const Vec2 here = WorldPosition();
  if (points_.empty() || Vec2::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

void TrailRenderer::Draw(DrawList& list) const {
  if (!Drawing() || !(time > 0.0f)) return;
  const double now = Now();
  auto alive = std::find_if(points_.begin(), points_.end(),
                            [&](const Point& p) { return now - p.born <= double(time); });
  const Vec2 head = WorldPosition();
  // A head on top of the newest point would only add a zero-length segment.
  const bool withHead = emitting && !points_.empty() && Vec2::Distance(points_.back().position, head) > 1e-5f;
  const std::size_t count = std::size_t(points_.end() - alive) + (withHead ? 1 : 0);
  if (count < 2) return;

  LineDraw line;
  line.width = width;
  line.points.reserve(count);
  line.colors.reserve(count);
  auto colourAt = [&](double born) {
    // With time 0.5, a point born 0.2 seconds ago gets age 0.4, so 40% of the way to endColor.
    float age = float((now - born) / double(time));
    return Color::Lerp(startColor, endColor, std::clamp(age, 0.0f, 1.0f));
  };
  for (auto it = alive; it != points_.end(); ++it) {
    line.points.push_back(it->position);
    line.colors.push_back(colourAt(it->born));
  }
  if (withHead) {
    line.points.push_back(head);
    line.colors.push_back(startColor);
  }
  DrawCommand command = MakeCommand();
  command.transform = {};  // points are world positions
  command.shape = std::move(line);
  list.Add(std::move(command));
}

}  // namespace velvoria::engine

#pragma once
// A fading line behind a moving node (the merge trail of a stone): it records the node's world
// position as it moves, keeps each point for `time` seconds of game time and fades it from
// `startColor` (new) to `endColor` (old) as it ages. Detached and left still, it fades out by itself.
// Points are recorded in Update(); the current position always ends the line, so it never lags.

#include <deque>
#include <string>

#include "engine/render/RendererNode.h"

namespace velvoria::engine {

class TrailRenderer : public RendererNode {
 public:
  explicit TrailRenderer(std::string name = {}) : RendererNode(std::move(name)) {}

  float time = 0.5f;                // seconds a point lives
  float width = 0.2f;               // units
  float minVertexDistance = 0.05f;  // units the node must move before a new point is recorded
  Color startColor = Color::White();
  Color endColor = Color::Clear();
  bool emitting = true;  // false: records nothing new; existing points still fade

  // Forgets every point (also done whenever the node is enabled, so a recycled trail does not
  // streak from where it was last used).
  void Clear() { points_.clear(); }
  // Records a point at a world position now, whatever the distance to the last one.
  void AddPosition(Vec2 world);
  std::size_t PositionCount() const { return points_.size(); }

  void OnEnable() override { Clear(); }
  void Update() override;
  void Draw(DrawList& list) const override;

 private:
  struct Point {
    Vec2 position;
    double born = 0;  // game time
  };
  double Now() const;
  void DropExpired(double now);

  std::deque<Point> points_;
};

}  // namespace velvoria::engine

#pragma once
// Draws a polyline of a given width with a colour running from its first point to its last: beams
// between two stones, guides. Points are world positions by default, or local to the node.

#include <string>
#include <vector>

#include "engine/render/RendererNode.h"

namespace velvoria::engine {

class LineRenderer : public RendererNode {
 public:
  explicit LineRenderer(std::string name = {}) : RendererNode(std::move(name)) {}

  bool useWorldSpace = true;  // false: points are in the node's local units and follow it
  bool loop = false;          // joins the last point back to the first
  float width = 0.1f;         // units
  Color startColor = Color::White();
  Color endColor = Color::White();

  // Positions.
  void SetPositions(std::vector<Vec2> points) { positions_ = std::move(points); }
  void SetPositionCount(std::size_t count) { positions_.resize(count); }
  // Out-of-range indices are ignored, and read as (0, 0).
  void SetPosition(std::size_t index, Vec2 point);
  Vec2 GetPosition(std::size_t index) const { return index < positions_.size() ? positions_[index] : Vec2{}; }
  std::size_t PositionCount() const { return positions_.size(); }
  const std::vector<Vec2>& Positions() const { return positions_; }

  void Draw(DrawList& list) const override;

 private:
  std::vector<Vec2> positions_;
};

}  // namespace velvoria::engine

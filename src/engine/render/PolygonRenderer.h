#pragma once
// Draws a filled polygon (convex or simple concave) given in the node's local units: hexagon
// highlights, panels, masks of plain colour.

#include <string>
#include <vector>

#include "engine/render/RendererNode.h"

namespace velvoria::engine {

class PolygonRenderer : public RendererNode {
 public:
  explicit PolygonRenderer(std::string name = {}) : RendererNode(std::move(name)) {}

  std::vector<Vec2> points;  // local units, in order around the outline
  Color color = Color::White();

  // A regular polygon of `sides` corners on a circle of `radius`, the first at `startDegrees`
  // (a flat-topped hexagon: 6 sides from 0 degrees).
  void SetRegular(int sides, float radius, float startDegrees = 0.0f);

  void Draw(DrawList& list) const override;
};

}  // namespace velvoria::engine

/*
 * Builds regular outlines and submits any outline of three or more points as one filled shape.
 */
#include "engine/render/PolygonRenderer.h"

namespace velvoria::engine {

void PolygonRenderer::SetRegular(int sides, float radius, float startDegrees) {
  points.clear();
  // The old outline is already cleared, so a bad count draws nothing.
  if (sides < 3) return;
  for (int i = 0; i < sides; ++i)
    points.push_back(Vec2{radius, 0.0f}.Rotated(startDegrees + 360.0f * i / sides));
}

void PolygonRenderer::Draw(DrawList& list) const {
  if (!Drawing() || points.size() < 3 || color.a == 0) return;
  DrawCommand command = MakeCommand();
  command.shape = PolygonDraw{points, color};
  list.Add(std::move(command));
}

}  // namespace velvoria::engine

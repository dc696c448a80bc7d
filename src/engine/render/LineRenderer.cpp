/*
 * Turns the stored points into a single line command, or none when nothing would show.
 */
#include "engine/render/LineRenderer.h"

namespace velvoria::engine {

void LineRenderer::SetPosition(std::size_t index, Vec2 point) {
  if (index < positions_.size()) positions_[index] = point;
}

void LineRenderer::Draw(DrawList& list) const {
  if (!Drawing() || positions_.size() < 2 || (startColor.a == 0 && endColor.a == 0)) return;
  DrawCommand command = MakeCommand();
  // World points must not be moved again by the node's transform.
  if (useWorldSpace) command.transform = {};
  LineDraw line;
  line.points = positions_;
  // Closing two points would only retrace their segment.
  if (loop && positions_.size() > 2) line.points.push_back(positions_.front());
  line.colors = {startColor, endColor};
  line.width = width;
  command.shape = std::move(line);
  list.Add(std::move(command));
}

}  // namespace velvoria::engine

/*
 * Turns the camera's visible half extent into a four-corner polygon and queues it as one draw
 * command, or queues nothing without a world, a camera or any alpha.
 */
#include "engine/render/ScreenFill.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace velvoria::engine {

namespace {
// Pixels beyond each window edge, so the polygon's soft edge stays out of sight.
constexpr float kMarginPixels = 4.0f;
}  // namespace

void ScreenFill::Draw(DrawList& list) const {
  const Camera* camera = GetWorld() ? W().GetServices().camera : nullptr;
  if (!Drawing() || color.a == 0 || !camera) return;
  Vec2 centre;
  Vec2 half;
  if (space == DrawSpace::World) {
    centre = camera->position;
    // Dividing by the scale turns the pixel margin into units: at 100 pixels per unit, 4 pixels
    // add 0.04 on each side.
    half = camera->WorldHalfExtent() + Vec2{1.0f, 1.0f} * (kMarginPixels / camera->PixelsPerUnit());
  } else {
    half = camera->VisibleCanvasHalfExtent() + Vec2{1.0f, 1.0f} * (kMarginPixels / camera->CanvasScale());
  }
  DrawCommand command = MakeCommand();
  command.transform = DrawTransform{};
  command.shape = PolygonDraw{{centre + Vec2{-half.x, -half.y}, centre + Vec2{half.x, -half.y},
                               centre + Vec2{half.x, half.y}, centre + Vec2{-half.x, half.y}},
                              color};
  list.Add(std::move(command));
}

}  // namespace velvoria::engine

/*
 * Both mappings are worked out afresh from the viewport on each call, so no cached scale can go
 * stale. World scale follows the height alone, while canvas scale takes the tighter axis.
 */
#include "engine/render/Camera.h"

#include <algorithm>

namespace velvoria::engine {

// At least one pixel a side keeps the scales above zero, since FromScreen divides by them.
void Camera::SetViewport(int widthPixels, int heightPixels) {
  viewport_ = {float(std::max(1, widthPixels)), float(std::max(1, heightPixels))};
}

float Camera::PixelsPerUnit() const {
  float half = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return viewport_.y / (2.0f * half);
}

SpaceMapping Camera::WorldMapping() const {
  float ppu = PixelsPerUnit();
  Vec2 centre = viewport_ * 0.5f;
  return {{centre.x - position.x * ppu, centre.y + position.y * ppu}, ppu};
}

Vec2 Camera::WorldHalfExtent() const {
  float ppu = PixelsPerUnit();
  return {viewport_.x * 0.5f / ppu, viewport_.y * 0.5f / ppu};
}

float Camera::CanvasScale() const {
  // At 1080 x 960 the ratios are 1 and 0.5; 0.5 wins, leaving 270-pixel bars at each side.
  return std::min(viewport_.x / kCanvasSize.x, viewport_.y / kCanvasSize.y);
}

SpaceMapping Camera::CanvasMapping() const {
  return {viewport_ * 0.5f, CanvasScale()};
}

PixelRect Camera::CanvasRect() const {
  float s = CanvasScale();
  float w = kCanvasSize.x * s, h = kCanvasSize.y * s;
  return {(viewport_.x - w) * 0.5f, (viewport_.y - h) * 0.5f, w, h};
}

Vec2 Camera::VisibleCanvasHalfExtent() const {
  float s = CanvasScale();
  return {viewport_.x * 0.5f / s, viewport_.y * 0.5f / s};
}

}  // namespace velvoria::engine

#pragma once
// The orthographic game camera and the interface canvas mapping. The camera shows `orthographicSize`
// world units above and below its position, the width following the window's aspect; the interface
// canvas (1080 x 1920 reference units, y up, origin at the centre) is scaled uniformly to fit the
// window and centred. Screen positions are drawable pixels, y down, from the top-left corner.
// The renderer draws through it; input turns pointer pixels into world or canvas positions with it.

#include "engine/core/Math.h"

namespace velvoria::engine {

struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

// An affine map from a y-up space to screen pixels: screen = origin + (p.x, -p.y) * scale.
struct SpaceMapping {
  Vec2 origin;         // screen pixel of the space's (0, 0)
  float scale = 1.0f;  // pixels per unit

  Vec2 ToScreen(Vec2 p) const { return {origin.x + p.x * scale, origin.y - p.y * scale}; }
  Vec2 FromScreen(Vec2 s) const { return {(s.x - origin.x) / scale, (origin.y - s.y) / scale}; }
  bool operator==(const SpaceMapping&) const = default;
};

class Camera {
 public:
  static constexpr float kDefaultOrthographicSize = 7.2f;
  static constexpr Vec2 kCanvasSize{1080.0f, 1920.0f};

  Vec2 position;
  float orthographicSize = kDefaultOrthographicSize;  // half the visible height, world units

  // The drawable size in pixels; the runtime sets it from the render target when the window resizes.
  void SetViewport(int widthPixels, int heightPixels);
  Vec2 Viewport() const { return viewport_; }
  float Aspect() const { return viewport_.y > 0 ? viewport_.x / viewport_.y : 1.0f; }

  // World space.
  float PixelsPerUnit() const;
  SpaceMapping WorldMapping() const;
  Vec2 WorldToScreen(Vec2 world) const { return WorldMapping().ToScreen(world); }
  Vec2 ScreenToWorld(Vec2 pixel) const { return WorldMapping().FromScreen(pixel); }
  // Half the visible width and height in world units.
  Vec2 WorldHalfExtent() const;

  // Interface canvas.
  float CanvasScale() const;
  SpaceMapping CanvasMapping() const;
  Vec2 CanvasToScreen(Vec2 canvas) const { return CanvasMapping().ToScreen(canvas); }
  Vec2 ScreenToCanvas(Vec2 pixel) const { return CanvasMapping().FromScreen(pixel); }
  // Where the canvas lands on screen; the bars beside or above it are the letterbox.
  PixelRect CanvasRect() const;
  // Half the window's extent in canvas units: at least half the canvas, more along the letterboxed axis.
  Vec2 VisibleCanvasHalfExtent() const;

 private:
  Vec2 viewport_{540.0f, 960.0f};
};

}  // namespace velvoria::engine

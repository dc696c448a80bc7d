#pragma once
// A block of pixels made by the SVG and text rasterisers and turned into textures by the renderer.
// Pixels are 0xAARRGGBB words with straight (not premultiplied) alpha, top row first, which is what
// SDL's standard blending expects.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace velvoria::engine {

struct RasterImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  // Converts a cairo ARGB32 surface's premultiplied pixels. Fully transparent pixels next to visible
  // ones take their neighbours' colour, so that filtering a scaled or rotated texture blends towards
  // the edge colour instead of towards black (no dark fringes).
  static RasterImage FromPremultiplied(const std::uint8_t* data, int width, int height, int stride);

  Color At(int x, int y) const;
  std::size_t Bytes() const { return pixels.size() * sizeof(std::uint32_t); }
};

}  // namespace velvoria::engine

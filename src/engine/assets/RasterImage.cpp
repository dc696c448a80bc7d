#include "engine/assets/RasterImage.h"

#include <cstring>

namespace velvoria::engine {

namespace {

constexpr std::uint32_t AlphaOf(std::uint32_t p) {
  return p >> 24;
}

std::uint32_t Unpremultiply(std::uint32_t p) {
  std::uint32_t a = AlphaOf(p);
  if (a == 0) return 0;
  if (a == 255) return p;
  auto channel = [a](std::uint32_t c) {
    std::uint32_t v = (c * 255 + a / 2) / a;
    return v > 255 ? 255u : v;
  };
  return (a << 24) | (channel((p >> 16) & 0xff) << 16) | (channel((p >> 8) & 0xff) << 8) | channel(p & 0xff);
}

// Gives each transparent pixel the mean colour of its visible 8-neighbours weighted by their alpha
// (faint pixels carry the least exact colours), keeping its alpha at 0. Only pixels that were visible
// before the pass serve as sources, so one pass is order independent.
void BleedEdges(RasterImage& image) {
  const int w = image.width, h = image.height;
  std::vector<std::uint32_t>& px = image.pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t& p = px[std::size_t(y) * w + x];
      if (AlphaOf(p) != 0) continue;
      std::uint32_t r = 0, g = 0, b = 0, n = 0;  // n: the sum of the weights
      for (int dy = -1; dy <= 1; ++dy) {
        int ny = y + dy;
        if (ny < 0 || ny >= h) continue;
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx;
          if (nx < 0 || nx >= w || (dx == 0 && dy == 0)) continue;
          std::uint32_t q = px[std::size_t(ny) * w + nx];
          std::uint32_t a = AlphaOf(q);
          if (a == 0) continue;
          r += ((q >> 16) & 0xff) * a;
          g += ((q >> 8) & 0xff) * a;
          b += (q & 0xff) * a;
          n += a;
        }
      }
      if (n > 0) p = (((r + n / 2) / n) << 16) | (((g + n / 2) / n) << 8) | ((b + n / 2) / n);
    }
  }
}

}  // namespace

RasterImage RasterImage::FromPremultiplied(const std::uint8_t* data, int width, int height, int stride) {
  RasterImage image;
  if (!data || width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  image.pixels.resize(std::size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = data + std::size_t(y) * stride;
    for (int x = 0; x < width; ++x) {
      std::uint32_t p;
      std::memcpy(&p, row + std::size_t(x) * 4, sizeof p);  // cairo stores native-endian words
      image.pixels[std::size_t(y) * width + x] = Unpremultiply(p);
    }
  }
  BleedEdges(image);
  return image;
}

Color RasterImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  std::uint32_t p = pixels[std::size_t(y) * width + x];
  return {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), std::uint8_t(p >> 24)};
}

}  // namespace velvoria::engine

/*
 * Answers layout's questions about text and sprite sizes, either by passing them to the renderer
 * with the interface space and camera, or by simple arithmetic on character counts.
 */
#include "engine/ui/UiMetrics.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace velvoria::engine {

Vec2 RendererMetrics::MeasureText(const TextDraw& text) {
  return renderer_.MeasureText(text, DrawSpace::Interface, camera_);
}

Vec2 RendererMetrics::EstimateText(const TextDraw& text) {
  return renderer_.EstimateText(text, DrawSpace::Interface, camera_);
}

Vec2 RendererMetrics::EstimateLines(const TextDraw& text, int lines) {
  return renderer_.EstimateLines(text, lines, DrawSpace::Interface, camera_);
}

std::optional<Vec2> RendererMetrics::SpriteSize(std::string_view sprite) {
  return renderer_.SpriteSize(sprite);
}

Vec2 EstimatedMetrics::MeasureText(const TextDraw& text) {
  // Code points, not bytes: a UTF-8 continuation byte starts no character.
  int characters = 0;
  for (unsigned char c : text.text)
    if ((c & 0xC0) != 0x80) ++characters;
  const float width = 0.55f * text.size * float(characters);
  if (text.maxWidth <= 0 || width <= text.maxWidth) return {width, text.size * 1.2f};
  // Ten characters at size 20 are 110 wide; with a wrap width of 50 that is 2.2, so 3 lines and a
  // box of 50 by 72.
  const float lines = std::ceil(width / text.maxWidth);
  return {text.maxWidth, text.size * 1.2f * lines};
}

Vec2 UiMetrics::EstimateLines(const TextDraw& text, int lines) {
  TextDraw unwrapped = text;
  unwrapped.maxWidth = 0.0f;
  const Vec2 line = EstimateText(unwrapped);
  const float n = float(std::max(1, lines));
  // A text of 110 by 24 shared by two lines becomes 55 by 48.
  return {line.x / n, line.y * n};
}

}  // namespace velvoria::engine

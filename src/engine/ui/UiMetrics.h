#pragma once
// Measurements that interface layout needs from whatever draws the frame: the box a text takes on the
// canvas and a sprite's own size (for aspect ratios and nine-slice borders). The runtime sets one on
// the world's services; widgets ask it while laying out. Without a renderer (a headless run that draws
// nothing) the estimate stands in, so layout still works.

#include <optional>
#include <string_view>

#include "engine/core/DrawList.h"
#include "engine/core/Math.h"

namespace velvoria::engine {

class Renderer;
class Camera;

class UiMetrics {
 public:
  virtual ~UiMetrics() = default;
  // The laid-out box of `text` in canvas units.
  virtual Vec2 MeasureText(const TextDraw& text) = 0;
  // The same within a few per cent, cheaper where searches try many sizes.
  virtual Vec2 EstimateText(const TextDraw& text) { return MeasureText(text); }
  // The box of the text wrapped into at most `lines` lines as narrow as they go (its width is what
  // those lines need; the text's own wrap width is ignored).
  virtual Vec2 EstimateLines(const TextDraw& text, int lines);
  // The sprite's own size in its SVG units; none when it cannot be read.
  virtual std::optional<Vec2> SpriteSize(std::string_view sprite) = 0;
};

// Measures through the renderer at the window's current canvas scale, so a fitted text fits as drawn.
class RendererMetrics : public UiMetrics {
 public:
  RendererMetrics(Renderer& renderer, const Camera& camera) : renderer_(renderer), camera_(camera) {}
  Vec2 MeasureText(const TextDraw& text) override;
  Vec2 EstimateText(const TextDraw& text) override;
  Vec2 EstimateLines(const TextDraw& text, int lines) override;
  std::optional<Vec2> SpriteSize(std::string_view sprite) override;

 private:
  Renderer& renderer_;
  const Camera& camera_;
};

// Without a renderer: a text is taken as 0.55 of its size per character on one line (or wrapped at
// its width, or shared evenly by the lines asked for), and sprite sizes are unknown.
class EstimatedMetrics : public UiMetrics {
 public:
  Vec2 MeasureText(const TextDraw& text) override;
  std::optional<Vec2> SpriteSize(std::string_view) override { return std::nullopt; }
};

}  // namespace velvoria::engine

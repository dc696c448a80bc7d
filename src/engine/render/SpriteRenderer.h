#pragma once
// Draws one SVG sprite from data/sprites as a box of `size` units around the node's position: cells,
// stones, icons, glows. The node's scale and rotation apply; flips mirror the box about the pivot.

#include <string>

#include "engine/render/RendererNode.h"

namespace velvoria::engine {

class SpriteRenderer : public RendererNode {
 public:
  explicit SpriteRenderer(std::string name = {}, std::string spriteName = {})
      : RendererNode(std::move(name)), sprite(std::move(spriteName)) {}

  std::string sprite;            // file name without ".svg"; empty draws nothing
  Vec2 size{1.0f, 1.0f};         // units
  Vec2 pivot{0.5f, 0.5f};        // inside the box, (0,0) bottom-left
  Color color = Color::White();  // tint: multiplies the art, alpha included
  bool flipX = false;
  bool flipY = false;
  bool stretch = false;  // rasterised at `size` and stretched by the node's scale (scale animations)

  void Draw(DrawList& list) const override;
};

}  // namespace velvoria::engine

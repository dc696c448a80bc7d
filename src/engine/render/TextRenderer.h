#pragma once
// Text drawn by a node: world-space labels (the floating score points, numbers on the board) with
// TextRenderer, interface text on the canvas with UiText. Both lay out with Pango in the renderer's
// language; rich-text tags (<b>, <color=#...>, <size=150%>) apply when `richText` is on.

#include <string>

#include "engine/render/RendererNode.h"

namespace velvoria::engine {

class TextRenderer : public RendererNode {
 public:
  explicit TextRenderer(std::string name = {}, std::string content = {})
      : RendererNode(std::move(name)), text(std::move(content)) {}

  std::string text;
  bool richText = true;
  std::string font;   // family; empty: the language's default
  float size = 0.5f;  // em size of the font, in the units of the node's space
  Color color = Color::White();
  Vec2 pivot{0.5f, 0.5f};  // inside the laid-out box, (0,0) bottom-left
  float maxWidth = 0.0f;   // wrap width in units; 0: one line per paragraph
  TextAlign align = TextAlign::Center;
  Color outline = Color::Clear();
  float outlineWidth = 0.0f;  // units

  void Draw(DrawList& list) const override;
};

// Interface text: a TextRenderer in canvas units, 40 units high by default.
class UiText : public TextRenderer {
 public:
  explicit UiText(std::string name = {}, std::string content = {})
      : TextRenderer(std::move(name), std::move(content)) {
    space = DrawSpace::Interface;
    size = 40.0f;
  }
};

}  // namespace velvoria::engine

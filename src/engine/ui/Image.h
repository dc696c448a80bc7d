#pragma once
// An interface picture: an SVG sprite stretched over the widget's rectangle (nine-sliced for panels and
// buttons of any size, or fitted keeping its shape), or a plain rectangle of colour when it has no
// sprite (dimmers, bars). Buttons, slider and toggle parts, scrollbar handles and icons are Images.

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/UiNode.h"

namespace velvoria::engine {

class Image : public UiNode {
 public:
  explicit Image(std::string name = {}, std::string spriteName = {}, Vec2 size = {100.0f, 100.0f});

  std::string sprite;  // file name without ".svg"; empty draws a plain rectangle
  // False for a picture that stands for something (a goal, an icon): without a sprite it draws nothing
  // rather than a plain rectangle.
  bool fillWithoutSprite = true;
  Color color = Color::White();  // multiplies the sprite, or fills the rectangle
  // Nine-slice borders in the sprite's own SVG units, with the canvas units per SVG unit in `scale`.
  std::optional<SpriteSlice> slice;
  // Fits the sprite inside the rectangle keeping its proportions, centred (needs the sprite's size).
  bool preserveAspect = false;
  // An arrow or a "next" mark, which points along the reading direction: drawn flipped where the
  // interface runs right to left. Other pictures keep their drawing.
  bool pointing = false;

  void SetAnimatedSprite(std::string_view name) override { sprite = std::string(name); }
  void Draw(DrawList& list) const override;

 protected:
  // Draws `spriteName` (or the rectangle) in `c` over the widget's rectangle with the given state.
  void DrawGraphic(DrawList& list, const DrawState& state, const std::string& spriteName, Color c) const;
};

}  // namespace velvoria::engine

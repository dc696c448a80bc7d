#pragma once
// The glowing rim a cell shows while it belongs to the merge group under the dragged stone, tinted
// with the colour of the cell's number. Each HexaCell owns one, switched off until the board asks.
// NumberColors is the set of seven per-number colours shared with the trails and chained-merge effect.

#include <optional>

#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"

namespace velvoria {

struct NumberColors {
  engine::Color color1 = engine::Color::White();
  engine::Color color2 = engine::Color::White();
  engine::Color color4 = engine::Color::White();
  engine::Color color8 = engine::Color::White();
  engine::Color color16 = engine::Color::White();
  engine::Color color32 = engine::Color::White();
  engine::Color colorDefault = engine::Color::White();

  // The colour of 1, 2, 4, 8, 16 or 32; none for any other number.
  std::optional<engine::Color> ColorOf(int number) const;
  // The colour of 1 to 32, else colorDefault.
  engine::Color ColorOrDefault(int number) const { return ColorOf(number).value_or(colorDefault); }
  void SetColors(const NumberColors& colors) { *this = colors; }
};

class CellHighlight : public engine::Node, public NumberColors {
 public:
  CellHighlight();

  // Shows the overlay in the colour of `itemNumber` (colorDefault for numbers other than 1 to 32).
  void EnableHighlight(int itemNumber);
  void DisableHighlight();

  engine::SpriteRenderer* sprRnd = nullptr;
};

}  // namespace velvoria

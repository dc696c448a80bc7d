/*
 * Picks a tint by stone number and shows or hides the whole node with it. The sprite child is
 * built once, and each enable recolours it, so disabling has no colour to reset.
 */
#include "game/model/CellHighlight.h"

namespace velvoria {

std::optional<engine::Color> NumberColors::ColorOf(int number) const {
  switch (number) {
    case 1:
      return color1;
    case 2:
      return color2;
    case 4:
      return color4;
    case 8:
      return color8;
    case 16:
      return color16;
    case 32:
      return color32;
    // Numbers such as 3 or 64 end here.
    default:
      return std::nullopt;
  }
}

CellHighlight::CellHighlight() : engine::Node("Highlight") {
  sprRnd = &AddChild<engine::SpriteRenderer>("Sprite");
  SetActive(false);
}

void CellHighlight::EnableHighlight(int itemNumber) {
  SetActive(true);
  sprRnd->color = ColorOrDefault(itemNumber);
}

void CellHighlight::DisableHighlight() {
  SetActive(false);
}

}  // namespace velvoria

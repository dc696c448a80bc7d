#pragma once
// Every label the frame draws, with where it sits in window pixels, the size its text is drawn at and
// whether the laid-out text fits its box. --dump-json lists them as "texts", and the tests that check
// every window in every language read them (layout only: nothing is drawn to find them).

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiNode.h"

namespace velvoria::engine {

class Label;
class World;

struct ShownText {
  const Label* label = nullptr;
  std::string text;
  Rect canvasBox;              // the label's rectangle on the canvas, y up
  Vec2 windowMin, windowSize;  // the same in window pixels: top-left corner and size
  float fontPixels = 0;        // the size the text is drawn at, in window pixels
  Vec2 textSize;               // the laid-out text, in the label's canvas units
  bool fits = true;            // the laid-out text lies inside the label's box
};

// The labels drawn now: active, visible, not masked away, with text and colour, in drawing-tree order.
std::vector<ShownText> TextsOnScreen(World& world);
// As a JSON array: [{"text": "...", "box": [x, y, width, height], "fontSize": px, "fits": true}, ...].
std::string TextsJson(const std::vector<ShownText>& texts);

}  // namespace velvoria::engine

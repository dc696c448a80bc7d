/*
 * Walks the scene tree depth first, gathers the labels that would show, converts their boxes from
 * canvas to window space, and writes the result as JSON by hand. The records hold plain pointers
 * to the labels, so they must not outlive them.
 */
#include "engine/ui/TextsOnScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"

namespace velvoria::engine {

namespace {

void AppendQuoted(std::string& out, const std::string& text) {
  out += '"';
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += char(c);
        }
    }
  }
  out += '"';
}

void AppendNumber(std::string& out, float value) {
  char number[32];
  // JSON has no NaN or infinity, so those are written as 0.0; other values keep one decimal.
  std::snprintf(number, sizeof number, "%.1f", std::isfinite(value) ? double(value) : 0.0);
  out += number;
}

}  // namespace

std::vector<ShownText> TextsOnScreen(World& world) {
  std::vector<ShownText> shown;
  const Camera* camera = world.GetServices().camera;
  const SpaceMapping mapping = camera ? camera->CanvasMapping() : SpaceMapping{};
  const std::function<void(Node&)> walk = [&](Node& node) {
    // Returning here drops the whole subtree, whereas a label that fails the visibility test below
    // is only left out itself and its children are still walked.
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    if (const auto* label = dynamic_cast<const Label*>(&node); label && !label->text.empty()) {
      const UiNode::DrawState state = label->ComputeDrawState();
      if (state.visible && !state.clippedAway && state.alpha > 0 && label->color.a > 0) {
        ShownText t;
        t.label = label;
        t.text = label->text;
        t.canvasBox = label->CanvasRect();
        const Vec2 a = mapping.ToScreen(t.canvasBox.min), b = mapping.ToScreen(t.canvasBox.max);
        // The canvas has y up and the window y down, so the corners can swap: mapped to (10, 90)
        // and (60, 40), they give a top-left of (10, 40) and a size of 50 by 50.
        t.windowMin = {std::min(a.x, b.x), std::min(a.y, b.y)};
        t.windowSize = {std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        // The font size after shrinking, taken to pixels: 48 units at a mapping scale of 0.5 and a
        // world scale of 1 give 24. The absolute value keeps a flipped label's size positive.
        t.fontPixels = label->DrawnFontSize() * mapping.scale * std::fabs(label->WorldScale().y);
        t.textSize = label->TextBox();
        // Without text metrics the label reports that it fits, and its text box is empty.
        t.fits = label->TextFits();
        shown.push_back(std::move(t));
      }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) walk(node.Child(i));
  };
  walk(world.SceneRoot());
  return shown;
}

std::string TextsJson(const std::vector<ShownText>& texts) {
  std::string out = "[";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const ShownText& t = texts[i];
    // The separator goes before every entry but the first, so an empty list comes out as [].
    if (i) out += ", ";
    out += "{\"text\": ";
    AppendQuoted(out, t.text);
    out += ", \"box\": [";
    AppendNumber(out, t.windowMin.x);
    out += ", ";
    AppendNumber(out, t.windowMin.y);
    out += ", ";
    AppendNumber(out, t.windowSize.x);
    out += ", ";
    AppendNumber(out, t.windowSize.y);
    out += "], \"fontSize\": ";
    AppendNumber(out, t.fontPixels);
    out += t.fits ? ", \"fits\": true}" : ", \"fits\": false}";
  }
  return out + "]";
}

}  // namespace velvoria::engine

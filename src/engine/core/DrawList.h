#pragma once
// The frame's list of things to draw, filled by nodes from their Draw() and consumed by a renderer
// backend. It is the only contact between the node tree and rendering: the game never touches a
// window or a texture. Commands are sorted by space (world first, then interface), layer and order.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace velvoria::engine {

// World commands are in world units seen through the camera; interface commands are in canvas units
// (a 1080 x 1920 reference canvas, y up, origin at the canvas centre), fitted to the window.
enum class DrawSpace { World, Interface };

struct DrawTransform {
  Vec2 position;           // where the pivot goes
  Vec2 scale{1.0f, 1.0f};  // multiplies the size
  float rotation = 0.0f;   // degrees, counter-clockwise
  bool operator==(const DrawTransform&) const = default;
};

// Nine-slice drawing of a sprite (interface panels and buttons of any size): the borders, given in the
// SVG's own units, keep their size at `scale` units per SVG unit; the edges stretch along their side and
// the centre both ways. Borders wider than the box shrink to fit it.
struct SpriteSlice {
  float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
  float scale = 1.0f;
  bool operator==(const SpriteSlice&) const = default;
};

// An SVG sprite from data/sprites, drawn as a box of `size` units around the pivot.
struct SpriteDraw {
  std::string sprite;      // file name without extension: "stone_8"
  Vec2 size{1.0f, 1.0f};   // box in units before scale
  Vec2 pivot{0.5f, 0.5f};  // pivot inside the box, (0,0) bottom-left
  Color tint = Color::White();
  // Rasterised once at the box's own size and stretched to the scaled box: for pictures animated by
  // their scale (blasts, pulses), which would otherwise be rasterised again at every new size.
  bool stretch = false;
  std::optional<SpriteSlice> slice = std::nullopt;  // none: the whole sprite stretched over the box
  bool operator==(const SpriteDraw&) const = default;
};

// A filled convex or concave simple polygon, points relative to the transform.
struct PolygonDraw {
  std::vector<Vec2> points;
  Color color = Color::White();
  bool operator==(const PolygonDraw&) const = default;
};

// A polyline with a width; colours run from the first point to the last (trails fade this way).
struct LineDraw {
  std::vector<Vec2> points;
  std::vector<Color> colors;  // one per point, or one for all
  float width = 0.1f;         // units
  bool operator==(const LineDraw&) const = default;
};

enum class TextAlign { Left, Center, Right };

// Text laid out by Pango. `markup` takes Pango markup; the rich-text tags the game's strings use
// (<size=150%>, <color=#rrggbb>, <b>) are translated before layout.
struct TextDraw {
  std::string text;
  bool markup = false;
  std::string font;    // family; empty: the language's default
  float size = 40.0f;  // height of one line of text, in units
  Color color = Color::White();
  Vec2 pivot{0.5f, 0.5f};  // pivot inside the laid-out box
  float maxWidth = 0.0f;   // wrap width in units, 0 for no wrapping
  TextAlign align = TextAlign::Center;
  Color outline = Color::Clear();  // optional outline colour (alpha 0: none)
  float outlineWidth = 0.0f;       // units
  bool operator==(const TextDraw&) const = default;
};

// An axis-aligned box in the command's space; what falls outside it is not drawn.
struct ClipBox {
  Vec2 min;
  Vec2 max;
  bool operator==(const ClipBox&) const = default;
};

struct DrawCommand {
  DrawSpace space = DrawSpace::World;
  int layer = 0;  // sorting layer
  int order = 0;  // order within the layer
  DrawTransform transform;
  std::variant<SpriteDraw, PolygonDraw, LineDraw, TextDraw> shape;
  std::optional<ClipBox> clip;  // none: drawn whole
  // Equal commands draw equal pixels: the renderer redraws only what changed between frames.
  bool operator==(const DrawCommand&) const = default;
};

class DrawList {
 public:
  void Add(DrawCommand command) { commands_.push_back(std::move(command)); }
  void Clear() { commands_.clear(); }
  // Stable sort by space, layer and order: equal keys keep the order they were added in (tree order).
  void Sort();
  const std::vector<DrawCommand>& Commands() const { return commands_; }
  DrawCommand& At(std::size_t i) { return commands_[i]; }
  std::size_t Size() const { return commands_.size(); }

 private:
  std::vector<DrawCommand> commands_;
};

}  // namespace velvoria::engine

#pragma once
// Interface text: the engine's Pango text laid out inside the widget's rectangle, aligned to one of its
// edges or its middle, wrapped at its width, and optionally shrunk until it fits (long translations).
// Game code fills `text` from the localisation; the engine only draws it.

#include <string>

#include "engine/ui/UiNode.h"

namespace velvoria::engine {

enum class VerticalAlign { Top, Middle, Bottom };

class Label : public UiNode {
 public:
  explicit Label(std::string name = {}, std::string content = {}, Vec2 size = {600.0f, 80.0f});

  std::string text;
  std::string font;  // family; empty: the language's default
  float fontSize = 48.0f;
  Color color = Color::White();
  // Left and Right are the reading direction's start and end: swapped in a right-to-left interface.
  TextAlign align = TextAlign::Center;
  VerticalAlign vertical = VerticalAlign::Middle;
  bool wrap = true;       // break lines at the rectangle's width
  bool richText = false;  // the game's tags (<b>, <color=#...>, <size=150%>)
  // Shrinks the text, down to `minFontSize` (never below kReadableFontSize), until it fits the
  // rectangle; a wrapping text takes a second or third line first when it is larger that way.
  bool shrinkToFit = false;
  float minFontSize = 20.0f;
  Color outline = Color::Clear();
  float outlineWidth = 0.0f;

  // The smallest size a shrinking label goes down to, whatever its minFontSize: 12 pixels on a
  // 540 x 960 window. A text that does not fit there has two or three lines to use first.
  static constexpr float kReadableFontSize = 24.0f;

  // The size the text is drawn at: fontSize, or smaller when it is shrunk to fit.
  float DrawnFontSize() const;
  // The laid-out box of the text at the size it is drawn at, in canvas units (none without a world or
  // text), and whether it lies inside the label's rectangle.
  Vec2 TextBox() const;
  bool TextFits() const;
  void Draw(DrawList& list) const override;

 private:
  TextDraw MakeText(float size) const;

  // The last fitting, kept until the text or its box changes.
  struct Fit {
    std::string text, font;
    float fontSize = 0, minFontSize = 0, width = 0, height = 0;
    bool wrap = false, richText = false;
    float fitted = 0;
  };
  mutable Fit fit_;
};

}  // namespace velvoria::engine

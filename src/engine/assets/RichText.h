#pragma once
// Translates the rich-text tags of the game's strings into Pango markup for the text rasteriser:
// <b>, <i>, <br>, <size=150%> (of the base size) or <size=N> (N units), <color=#RRGGBB>,
// <color=#RRGGBBAA> and the common colour names. Everything else is text: it is escaped, so a string
// from a language file can never inject markup. Unclosed tags close at the end; overlapping ones nest.

#include <string>
#include <string_view>

namespace velvoria::engine {

struct RichTextScale {
  float basePixels = 40.0f;  // the text's own size in pixels, the 100% of <size=N%>
  float unitPixels = 1.0f;   // pixels per unit, for <size=N> in units
};

std::string TranslateRichText(std::string_view text, const RichTextScale& scale);
// Escapes text for Pango markup (&, <, >, quotes).
std::string EscapeMarkup(std::string_view text);

}  // namespace velvoria::engine

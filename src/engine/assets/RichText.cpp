/*
 * Turns strings with a small set of tags into Pango markup in one pass from left to right.
 * Translator escapes plain text character by character and hands each complete tag to Tag, which
 * writes the Pango form and records what is open on a stack. A tag that is refused leaves the
 * output untouched, so it is then escaped and shown as typed. The stack lets overlapping and
 * unclosed tags still give well-formed markup. A Translator serves one string, since Run moves its
 * output out.
 */
#include "engine/assets/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace velvoria::engine {

namespace {

// Pango sizes are in 1024ths of a point; the rasteriser lays out at 72 dpi, so a point is a pixel.
constexpr float kPangoUnitsPerPixel = 1024.0f;
// Also keeps the converted size well inside an int: 1024 pixels are 1048576 Pango units.
constexpr float kMaxPixels = 1024.0f;

struct NamedColor {
  std::string_view name;
  std::string_view hex;
};
constexpr std::array kNamedColors{
    NamedColor{"aqua", "#00ffff"},      NamedColor{"black", "#000000"},  NamedColor{"blue", "#0000ff"},
    NamedColor{"brown", "#a52a2a"},     NamedColor{"cyan", "#00ffff"},   NamedColor{"darkblue", "#0000a0"},
    NamedColor{"fuchsia", "#ff00ff"},   NamedColor{"green", "#008000"},  NamedColor{"grey", "#808080"},
    NamedColor{"lightblue", "#add8e6"}, NamedColor{"lime", "#00ff00"},   NamedColor{"magenta", "#ff00ff"},
    NamedColor{"maroon", "#800000"},    NamedColor{"navy", "#000080"},   NamedColor{"olive", "#808000"},
    NamedColor{"orange", "#ffa500"},    NamedColor{"purple", "#800080"}, NamedColor{"red", "#ff0000"},
    NamedColor{"silver", "#c0c0c0"},    NamedColor{"teal", "#008080"},   NamedColor{"white", "#ffffff"},
    NamedColor{"yellow", "#ffff00"},
};

enum class TagKind { Bold, Italic, Size, Color };

struct OpenTag {
  TagKind kind;
  std::string open;  // the Pango opening tag, kept so it can be reopened after an overlap
};

// Strips one pair of matching quotes. A lone or mismatched quote stays, and the value then fails
// to parse as a colour or size.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

bool IsHex(std::string_view s) {
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

// Builds the opening span for a colour, or none if it is neither a listed name nor # with 6 or 8
// hex digits. Names match in lower case only, so "Red" gives none.
std::optional<std::string> ColorSpan(std::string_view value) {
  value = Unquote(value);
  std::string_view hex;
  if (!value.empty() && value.front() == '#') {
    std::string_view digits = value.substr(1);
    if ((digits.size() != 6 && digits.size() != 8) || !IsHex(digits)) return std::nullopt;
    hex = value;
  } else {
    for (const NamedColor& c : kNamedColors)
      if (c.name == value) hex = c.hex;
    if (hex.empty()) return std::nullopt;
  }
  std::string span = "<span foreground=\"";
  // The first seven characters are "#RRGGBB"; a length of nine means two alpha digits follow.
  span += hex.substr(0, 7);
  span += '"';
  if (hex.size() == 9) {
    unsigned alpha = 0;
    std::from_chars(hex.data() + 7, hex.data() + 9, alpha, 16);
    // Pango takes alpha as 1..65535; a fully transparent run becomes the faintest it allows.
    unsigned pangoAlpha = std::max(1u, alpha * 65535u / 255u);
    // Alpha "80" is 128, which gives 128 * 65535 / 255 = 32896; "00" gives 0 and is raised to 1.
    span += " fgalpha=\"" + std::to_string(pangoAlpha) + '"';
  }
  span += '>';
  return span;
}

std::optional<std::string> SizeSpan(std::string_view value, const RichTextScale& scale) {
  value = Unquote(value);
  bool percent = !value.empty() && value.back() == '%';
  if (percent) value.remove_suffix(1);
  if (value.empty()) return std::nullopt;
  float number = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The number must use up the whole value, so "12px" is refused. from_chars also accepts "inf"
  // and "nan", hence the finite check.
  if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(number) || number <= 0)
    return std::nullopt;
  float pixels = percent ? scale.basePixels * number / 100.0f : number * scale.unitPixels;
  pixels = std::clamp(pixels, 1.0f, kMaxPixels);
  // With a base of 40 pixels, "150%" is 60 pixels and is written as 61440.
  return "<span size=\"" + std::to_string(int(std::lround(pixels * kPangoUnitsPerPixel))) + "\">";
}

// Size and colour both open a span, so they share the default case.
const char* CloseOf(TagKind kind) {
  switch (kind) {
    case TagKind::Bold:
      return "</b>";
    case TagKind::Italic:
      return "</i>";
    default:
      return "</span>";
  }
}

void AppendEscaped(std::string& out, char c) {
  switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\'':
      out += "&apos;";
      break;
    default:
      out += c;
  }
}

class Translator {
 public:
  explicit Translator(const RichTextScale& scale) : scale_(scale) {}

  std::string Run(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '<') {
        std::size_t close = text.find('>', i + 1);
        std::size_t nextOpen = text.find('<', i + 1);
        // If another '<' comes before the '>', this one is plain text. In "a < b <b>" the first is
        // escaped, and the scan moves on one character and still finds the tag.
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close) &&
            Tag(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      AppendEscaped(out_, text[i]);
      ++i;
    }
    // Closes what is left from the innermost outwards, as well-formed markup requires.
    while (!stack_.empty()) {
      out_ += CloseOf(stack_.back().kind);
      stack_.pop_back();
    }
    return std::move(out_);
  }

 private:
  // Handles one tag's inside; false if it is not one of ours (the caller then shows it as text).
  bool Tag(std::string_view tag) {
    if (tag == "br" || tag == "br/" || tag == "br /") {
      out_ += '\n';
      return true;
    }
    if (tag == "b") return Open(TagKind::Bold, "<b>");
    if (tag == "i") return Open(TagKind::Italic, "<i>");
    if (tag == "/b") return Close(TagKind::Bold);
    if (tag == "/i") return Close(TagKind::Italic);
    if (tag == "/size") return Close(TagKind::Size);
    if (tag == "/color") return Close(TagKind::Color);
    if (tag.starts_with("size=")) {
      auto span = SizeSpan(tag.substr(5), scale_);
      // A value that does not parse gives false before anything is written.
      return span && Open(TagKind::Size, std::move(*span));
    }
    if (tag.starts_with("color=")) {
      auto span = ColorSpan(tag.substr(6));
      return span && Open(TagKind::Color, std::move(*span));
    }
    return false;
  }

  bool Open(TagKind kind, std::string open) {
    // The text is appended before it is moved onto the stack; the other order would append a
    // moved-from string.
    out_ += open;
    stack_.push_back({kind, std::move(open)});
    return true;
  }

  // Closes the innermost open tag of this kind; tags opened inside it are closed and reopened after,
  // so overlapping tags still make well-formed markup. A closing tag with nothing open is text.
  bool Close(TagKind kind) {
    // Depth is the matching entry's index plus one, so 0 can stand for no match.
    std::size_t depth = stack_.size();
    while (depth > 0 && stack_[depth - 1].kind != kind) --depth;
    if (depth == 0) return false;
    // For "<b>x<i>y</b>" the stack is b, i and depth is 1: this writes "</i>", "</b>" and "<i>",
    // and leaves i open.
    for (std::size_t k = stack_.size(); k > depth; --k) out_ += CloseOf(stack_[k - 1].kind);
    out_ += CloseOf(kind);
    for (std::size_t k = depth; k < stack_.size(); ++k) out_ += stack_[k].open;
    // Erased last, because the loops above index the stack with the closed tag still in it.
    stack_.erase(stack_.begin() + std::ptrdiff_t(depth - 1));
    return true;
  }

  // Held by reference, so the scale must outlive the translator.
  const RichTextScale& scale_;
  std::string out_;
  std::vector<OpenTag> stack_;
};

}  // namespace

std::string TranslateRichText(std::string_view text, const RichTextScale& scale) {
  return Translator(scale).Run(text);
}

// Recognises no tags: "<b>" comes out as "&lt;b&gt;".
std::string EscapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendEscaped(out, c);
  return out;
}

}  // namespace velvoria::engine

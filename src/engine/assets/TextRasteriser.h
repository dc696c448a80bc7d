#pragma once
// Lays text out with Pango and paints it into pixels: shaping, bidirectional text (Arabic and Hebrew
// read right to left), font fallback by script for the current language, wrapping, alignment, the
// game's rich-text tags and an optional outline. The renderer turns the pixels into a texture and
// keeps it while the text stays the same.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/assets/RasterImage.h"
#include "engine/core/DrawList.h"
#include "engine/core/Math.h"

namespace velvoria::engine {

struct TextStyle {
  std::string_view font;    // family, or a comma-separated list; empty: the language's default
  float pixelSize = 40.0f;  // em size of the font in pixels
  Color color = Color::White();
  float wrapWidth = 0.0f;               // pixels; 0: no wrapping
  TextAlign align = TextAlign::Center;  // Left and Right: the paragraph's start and end
  bool markup = false;                  // the text carries the game's rich-text tags
  float unitPixels = 1.0f;              // pixels per unit, for <size=N> in units
  Color outline = Color::Clear();
  float outlineWidth = 0.0f;  // pixels
};

// Where the layout box sits: the box is the wrap width (or the text's own width) by the lines'
// height; pivots and alignment refer to it. Ink may reach outside it (outlines, italics).
struct TextMetrics {
  Vec2 boxSize;  // pixels
  int lineCount = 0;
  int unknownGlyphs = 0;  // characters no installed font could show
  // Characters (spaces and marks aside) on the line that has fewest, for a text of several lines; 0
  // for one line.
  int fewestOnALine = 0;
};

struct TextImage {
  RasterImage image;
  Vec2 boxOrigin;  // top-left of the layout box inside the image, pixels
  TextMetrics metrics;
};

// Where a text's picture would sit, without its pixels: the size Rasterise() would give the image
// and the layout box inside it.
struct TextFrame {
  int width = 0, height = 0;  // pixels
  Vec2 boxOrigin;
  TextMetrics metrics;
};

class TextRasteriser {
 public:
  TextRasteriser();
  ~TextRasteriser();
  TextRasteriser(const TextRasteriser&) = delete;
  TextRasteriser& operator=(const TextRasteriser&) = delete;

  // Sets the language (BCP 47: "en", "ar", "ja", "th", "zh-cn") that steers font choice for scripts
  // shared by several languages and the default family.
  void SetLanguage(std::string_view bcp47);
  const std::string& Language() const { return language_; }
  // Whether a language is written right to left (Arabic, Hebrew, Persian, Urdu). Texts of the current
  // language take it as their base direction: a text of numbers or signs alone reads right to left
  // there, and Left and Right alignment keep meaning a paragraph's start and end.
  static bool ReadsRightToLeft(std::string_view bcp47);
  bool RightToLeft() const { return rightToLeft_; }
  // The family list used for `font` in the current language.
  std::string FamilyList(std::string_view font) const;

  // Keeps, in `folder`, the fonts and sizes this start lays out first (a small file for each language
  // and `tag`, as the window's size), and begins loading those a start before noted as soon as the
  // first text is laid out: each size costs Pango a font set, which its own threads find while the
  // texts before it are laid out, instead of one after another. Results are the same either way; only
  // the waits change. An empty folder keeps none.
  void KeepFontSetsIn(std::filesystem::path folder, std::string tag);
  // The file that notes the font sets for the current language; empty without a folder.
  std::filesystem::path FontSetsFile() const;

  // The layout box of the text.
  TextMetrics Measure(std::string_view text, const TextStyle& style);
  // The box within a few per cent, for searches over many sizes: a text is laid out once, unwrapped and
  // at one size for all texts (rich text with its unit sizes in proportion), and scaled: advances and
  // line heights nearly scale with the size (hinting at small sizes and fonts with optical sizes move
  // them a little). A layout at each size would cost a new Pango font set, most of a millisecond. Text
  // that would wrap at its width is measured exactly.
  TextMetrics Estimate(std::string_view text, const TextStyle& style);
  // The box of the text wrapped into at most `lines` lines as narrow as they can be (the wrap width of
  // the style is ignored), estimated from a layout at the one size as Estimate does: the width those
  // lines need and their height.
  TextMetrics EstimateLines(std::string_view text, const TextStyle& style, int lines);
  // None only for a size beyond the limits of a texture.
  std::optional<TextImage> Rasterise(std::string_view text, const TextStyle& style);
  // The frame of the image Rasterise() would make, from the layout alone (no drawing): for placing a
  // text before, or without, drawing it.
  std::optional<TextFrame> Frame(std::string_view text, const TextStyle& style);

 private:
  struct Pango;
  // A text laid out unwrapped at kMeasurePixels for estimates: its logical extents in Pango units.
  struct Scalable {
    double x = 0, y = 0, width = 0, height = 0;
    int lineCount = 0;
    int unknownGlyphs = 0;
  };
  void Layout(std::string_view text, const TextStyle& style);
  int FewestOnALine() const;
  void AvoidLoneCharacters();
  // The layout box across, in the laid-out lines' pixels: where it starts, its width, and how far
  // lines evened out at a narrower width are moved to sit in the asked width.
  struct Across {
    float left = 0, width = 0, shift = 0;
  };
  Across BoxAcross() const;
  TextMetrics ReadMetrics(const TextStyle& style) const;
  // The image frame of the text laid out last; `left` and `top` are its corner in the layout's pixels.
  std::optional<TextFrame> FrameOfLayout(const TextStyle& style, float& left, float& top) const;

  // Waits for the set-up the constructor began, then applies the language set last.
  void Ready() const;
  // Begins the font sets the file for the language notes (once, unless the set-up did), and notes a
  // font set laid out.
  void BeginNotedFontSets() const;
  void NoteFontSet(const std::string& families, int size);
  void WriteNotedFontSets() const;

  std::unique_ptr<Pango> pango_;
  // Makes `pango_` while the game goes on starting, then looks up the family of the language set
  // meanwhile (a sort of every installed font); joined before its first use.
  mutable std::thread setup_;
  struct Lookup {
    std::mutex mutex;
    std::string language = "en";  // the language when the set-up takes it (SetLanguage() may change it)
    bool started = false;         // the set-up took `language`; a later one is looked up at first use
    std::string found;            // its family, once the set-up is done
    // Where the font sets are noted (KeepFontSetsIn() before the set-up takes `language`): the set-up
    // then begins those noted for `language`, and keeps what it read.
    std::filesystem::path folder;
    std::string tag;
    bool setsBegun = false;
    std::vector<std::pair<std::string, int>> setsRead;
  };
  std::unique_ptr<Lookup> lookup_ = std::make_unique<Lookup>();
  std::unordered_map<std::string, Scalable> scalable_;  // by font and text, for the current language
  std::string language_ = "en";
  bool rightToLeft_ = false;
  mutable bool languageApplied_ = false;
  mutable std::string languageFamily_;
  // The font sets this start laid out, in order (family list and size in Pango units), for the
  // language they were noted for, and those read from the file.
  struct FontSets {
    std::filesystem::path folder;
    std::string tag;
    std::string language;  // the language noted; empty until the first text
    bool begun = false;
    std::vector<std::pair<std::string, int>> read, noted;
  };
  mutable FontSets fontSets_;
};

}  // namespace velvoria::engine

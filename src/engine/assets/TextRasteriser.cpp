#include "engine/assets/TextRasteriser.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <system_error>

#include "engine/assets/FileRead.h"
#include "engine/assets/FontLookup.h"
#include "engine/assets/RichText.h"
#include "engine/core/PrivateFiles.h"

namespace velvoria::engine {

namespace {

constexpr float kMaxPixelSize = 1024.0f;
constexpr int kMaxImageSide = 8192;
constexpr std::size_t kMaxScalable = 512;  // texts kept for estimates
// Texts are estimated from a layout at this one size, so they share Pango's font set.
constexpr float kMeasurePixels = 64.0f;
// Font sets noted for the next start: the first ones laid out, about what a scene's first frames need.
constexpr std::size_t kMaxNotedFontSets = 48;
constexpr std::size_t kMaxFamilyListBytes = 512;
constexpr std::size_t kMaxFontSetsFileBytes = 64 * 1024;

// A language or a tag as part of a file name: letters, digits and '-' stay, anything else is '_'.
std::string FileNamePart(std::string_view part) {
  std::string out;
  for (const char c : part.substr(0, 32)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    out.push_back(plain ? c : '_');
  }
  return out;
}

// The file noting the font sets of `language` for `tag`.
std::filesystem::path FontSetsFileIn(const std::filesystem::path& folder, std::string_view language,
                                     std::string_view tag) {
  std::string name = "font-sets-" + FileNamePart(language);
  if (!tag.empty()) name += "-" + FileNamePart(tag);
  return folder / (name + ".txt");
}

// The noted font sets: a line each, the size in Pango units, a tab and the family list. Lines that are
// not of that form are passed over.
std::vector<std::pair<std::string, int>> ParseFontSets(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::pair<std::string, int>> sets;
  const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::size_t start = 0;
  while (start < all.size() && sets.size() < kMaxNotedFontSets) {
    std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view line = all.substr(start, end - start);
    start = end + 1;
    const std::size_t tab = line.find('\t');
    if (tab == 0 || tab == std::string_view::npos || tab > 9) continue;
    long size = 0;
    bool digits = true;
    for (const char c : line.substr(0, tab)) {
      if (c < '0' || c > '9')
        digits = false;
      else
        size = size * 10 + (c - '0');
    }
    const std::string_view families = line.substr(tab + 1);
    if (!digits || size < 1 || size > long(kMaxPixelSize) * PANGO_SCALE || families.empty() ||
        families.size() > kMaxFamilyListBytes ||
        std::any_of(families.begin(), families.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20; }) ||
        !g_utf8_validate(families.data(), gssize(families.size()), nullptr))
      continue;
    sets.emplace_back(std::string(families), int(size));
  }
  return sets;
}

// Pango takes left and right as they are for paragraphs of the context's base direction and swaps them
// for the others; ours are always the paragraph's start and end, so a right-to-left base swaps them back.
PangoAlignment ToPango(TextAlign align, bool rightToLeftBase) {
  switch (align) {
    case TextAlign::Left:
      return rightToLeftBase ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
    case TextAlign::Right:
      return rightToLeftBase ? PANGO_ALIGN_LEFT : PANGO_ALIGN_RIGHT;
    default:
      return PANGO_ALIGN_CENTER;
  }
}

// Whether a text has no letters of any script: digits, signs and punctuation alone ("+5", "12/30").
bool NumbersAlone(std::string_view utf8) {
  const char* end = utf8.data() + utf8.size();
  for (const char* p = utf8.data(); p < end; p = g_utf8_next_char(p)) {
    const GUnicodeScript script = g_unichar_get_script(g_utf8_get_char(p));
    if (script != G_UNICODE_SCRIPT_COMMON && script != G_UNICODE_SCRIPT_INHERITED) return false;
  }
  return true;
}

void SetSource(cairo_t* cr, Color c) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.Alpha());
}

}  // namespace

struct TextRasteriser::Pango {
  PangoFontMap* fontMap = nullptr;
  PangoContext* context = nullptr;
  PangoLayout* layout = nullptr;
  int width = -1;                       // the wrap width asked for, Pango units; -1: no wrapping
  TextAlign align = TextAlign::Center;  // the alignment asked for
  bool numbersStartRight = false;       // digits and signs alone, laid out left to right, start right
  std::string scratch;                  // valid UTF-8 copy of the text or its translated markup
  std::vector<PangoFontset*> begun;     // font sets begun for this start, held while it runs

  Pango() {
    // Fontconfig's set-up first, here: the font map would otherwise start it on a thread of its own at
    // the same moment as the font lookup does on this one, and both would read every configuration file.
    FcInit();
    fontMap = pango_cairo_font_map_new();
    context = pango_font_map_create_context(fontMap);
    // At 72 dpi a point is a pixel, so markup sizes and font sizes are both in pixels.
    pango_cairo_context_set_resolution(context, 72.0);
    cairo_font_options_t* options = cairo_font_options_create();
    // Grey antialiasing: the texture may be rotated or tinted, so no subpixel colour fringes.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    layout = pango_layout_new(context);
  }
  // Pango finds a new font set's fonts on threads of its own and waits for them at its first layout;
  // begun here, the sets noted in `file` are found side by side, while the game goes on. What was read
  // is returned.
  std::vector<std::pair<std::string, int>> BeginFontSets(const std::filesystem::path& file) {
    FileReadError error;
    const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(file, &error, kMaxFontSetsFileBytes);
    if (!bytes) return {};  // none noted yet, or unreadable: the sets are found as texts ask for them
    std::vector<std::pair<std::string, int>> sets = ParseFontSets(*bytes);
    PangoLanguage* language = pango_context_get_language(context);
    for (const auto& [families, size] : sets) {
      PangoFontDescription* desc = pango_font_description_new();
      pango_font_description_set_family(desc, families.c_str());
      pango_font_description_set_absolute_size(desc, double(size));
      if (PangoFontset* set = pango_font_map_load_fontset(fontMap, context, desc, language))
        begun.push_back(set);
      pango_font_description_free(desc);
    }
    return sets;
  }

  ~Pango() {
    for (PangoFontset* set : begun) g_object_unref(set);
    g_object_unref(layout);
    g_object_unref(context);
    g_object_unref(fontMap);
  }
};

TextRasteriser::TextRasteriser() {
  // Fontconfig's set-up reads its configuration and its font caches, a few milliseconds: on a thread of
  // its own it overlaps the rest of the game's start, until the first text is laid out.
  try {
    setup_ = std::thread([this] {
      pango_ = std::make_unique<Pango>();
      std::string language;
      std::filesystem::path folder;
      std::string tag;
      {
        const std::lock_guard<std::mutex> lock(lookup_->mutex);
        lookup_->started = true;
        language = lookup_->language;
        folder = lookup_->folder;
        tag = lookup_->tag;
      }
      if (language.empty()) return;
      lookup_->found = FontLookup::FamilyForLanguage(language);
      if (folder.empty()) return;
      // The language's family applies to the noted sets as it will to the texts.
      pango_context_set_language(pango_->context, pango_language_from_string(language.c_str()));
      lookup_->setsRead = pango_->BeginFontSets(FontSetsFileIn(folder, language, tag));
      lookup_->setsBegun = true;
    });
  } catch (const std::system_error&) {
    pango_ = std::make_unique<Pango>();
  }
}

TextRasteriser::~TextRasteriser() {
  if (setup_.joinable()) setup_.join();
  WriteNotedFontSets();
}

void TextRasteriser::KeepFontSetsIn(std::filesystem::path folder, std::string tag) {
  fontSets_ = {};
  fontSets_.folder = std::move(folder);
  fontSets_.tag = std::move(tag);
  if (setup_.joinable()) {
    // Still setting up: the set-up begins the noted sets too, unless it has already moved past that.
    const std::lock_guard<std::mutex> lock(lookup_->mutex);
    if (!lookup_->started) lookup_->folder = fontSets_.folder, lookup_->tag = fontSets_.tag;
  }
}

std::filesystem::path TextRasteriser::FontSetsFile() const {
  if (fontSets_.folder.empty()) return {};
  return FontSetsFileIn(fontSets_.folder, language_, fontSets_.tag);
}

void TextRasteriser::BeginNotedFontSets() const {
  if (fontSets_.begun || fontSets_.folder.empty()) return;
  fontSets_.begun = true;
  fontSets_.language = language_;
  // The set-up began those of the language it took, when that is this one.
  fontSets_.read = lookup_->setsBegun ? std::move(lookup_->setsRead) : pango_->BeginFontSets(FontSetsFile());
  lookup_->setsBegun = false;
}

void TextRasteriser::NoteFontSet(const std::string& families, int size) {
  if (fontSets_.folder.empty() || fontSets_.language != language_ ||
      fontSets_.noted.size() >= kMaxNotedFontSets || families.size() > kMaxFamilyListBytes)
    return;
  for (const auto& [f, s] : fontSets_.noted)
    if (s == size && f == families) return;
  fontSets_.noted.emplace_back(families, size);
}

// Written when the rasteriser goes (through a temporary file, so a reader never sees half of it), and
// only when this start laid out other font sets than the file noted.
void TextRasteriser::WriteNotedFontSets() const {
  if (fontSets_.folder.empty() || fontSets_.noted.empty() || fontSets_.noted == fontSets_.read ||
      fontSets_.language != language_)
    return;
  std::string text;
  for (const auto& [families, size] : fontSets_.noted) text += std::to_string(size) + "\t" + families + "\n";
  std::error_code ec;
  CreatePrivateFolders(fontSets_.folder, ec);
  const std::filesystem::path path = FontSetsFile();
  std::filesystem::path temporary = path;
  temporary += ".tmp-" + std::to_string(getpid());
  {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenPrivateFile(temporary, "wb"), &std::fclose);
    if (!file) return;
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() || std::fflush(file.get()) != 0) {
      file.reset();
      std::filesystem::remove(temporary, ec);
      return;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) std::filesystem::remove(temporary, ec);
}

void TextRasteriser::Ready() const {
  if (setup_.joinable()) setup_.join();
  if (languageApplied_) return;
  languageApplied_ = true;
  // The set-up looked up the language asked for while it ran; any other is looked up now.
  const bool looked = lookup_->started && !lookup_->language.empty() && lookup_->language == language_;
  languageFamily_ = looked ? lookup_->found : FontLookup::FamilyForLanguage(language_);
  lookup_->language.clear();
  if (!looked) lookup_->setsBegun = false;  // for another language
  pango_context_set_language(pango_->context, pango_language_from_string(language_.c_str()));
  pango_context_set_base_dir(pango_->context, rightToLeft_ ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR);
  pango_layout_context_changed(pango_->layout);
  BeginNotedFontSets();
}

void TextRasteriser::SetLanguage(std::string_view bcp47) {
  std::string lang = FontLookup::NormaliseLanguage(bcp47);
  if (lang.empty()) lang = "en";
  if (lang == language_) return;
  language_ = lang;
  rightToLeft_ = ReadsRightToLeft(lang);
  languageApplied_ = false;  // its fonts are looked up when the next text is laid out
  if (setup_.joinable()) {
    // Still setting up: the set-up looks the family up too, unless it has already moved past that.
    const std::lock_guard<std::mutex> lock(lookup_->mutex);
    if (!lookup_->started) lookup_->language = lang;
  }
  scalable_.clear();  // other fonts
}

bool TextRasteriser::ReadsRightToLeft(std::string_view bcp47) {
  const std::string lang = FontLookup::NormaliseLanguage(bcp47);
  const std::string_view primary = std::string_view(lang).substr(0, lang.find('-'));
  return primary == "ar" || primary == "he" || primary == "fa" || primary == "ur";
}

std::string TextRasteriser::FamilyList(std::string_view font) const {
  Ready();
  return FontLookup::FamilyList(font, languageFamily_);
}

void TextRasteriser::Layout(std::string_view text, const TextStyle& style) {
  Ready();
  PangoLayout* layout = pango_->layout;
  const float pixels = std::clamp(style.pixelSize, 1.0f, kMaxPixelSize);

  PangoFontDescription* desc = pango_font_description_new();
  std::string families = FamilyList(style.font);
  pango_font_description_set_family(desc, families.c_str());
  pango_font_description_set_absolute_size(desc, double(pixels) * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  NoteFontSet(families, pango_font_description_get_size(desc));
  pango_font_description_free(desc);

  // Lines break between words only (and where the script's own rules allow, as between CJK
  // characters); a word longer than the width overflows it, so a fitting label shrinks instead of
  // splitting the word.
  pango_->width =
      style.wrapWidth > 0 ? int(std::min(style.wrapWidth, float(kMaxImageSide)) * PANGO_SCALE) : -1;
  pango_layout_set_width(layout, pango_->width);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  pango_->align = style.align;
  pango_layout_set_alignment(layout, ToPango(style.align, rightToLeft_));

  // Text is data: bytes that are not UTF-8 become replacement characters instead of failing.
  std::string& scratch = pango_->scratch;
  if (g_utf8_validate(text.data(), gssize(text.size()), nullptr)) {
    scratch.assign(text);
  } else {
    gchar* valid = g_utf8_make_valid(text.data(), gssize(text.size()));
    scratch.assign(valid);
    g_free(valid);
  }

  PangoAttrList* attrs = nullptr;
  if (style.markup) {
    std::string markup = TranslateRichText(scratch, {pixels, style.unitPixels});
    gchar* plain = nullptr;
    if (pango_parse_markup(markup.c_str(), -1, 0, &attrs, &plain, nullptr, nullptr)) {
      scratch.assign(plain);
      g_free(plain);
    } else {
      attrs = nullptr;  // cannot happen for translated text; shown plain if it ever does
    }
  }
  // Numbers and signs alone ("+5", "12/30") read left to right in every language, and in a right-to-left
  // one still start on the right: laid out left to right with the start and end swapped.
  pango_->numbersStartRight = rightToLeft_ && NumbersAlone(scratch);
  const PangoDirection base =
      rightToLeft_ && !pango_->numbersStartRight ? PANGO_DIRECTION_RTL : PANGO_DIRECTION_LTR;
  if (pango_context_get_base_dir(pango_->context) != base) {
    pango_context_set_base_dir(pango_->context, base);
    pango_layout_context_changed(layout);
  }
  pango_layout_set_text(layout, scratch.c_str(), int(scratch.size()));
  pango_layout_set_attributes(layout, attrs);
  if (attrs) pango_attr_list_unref(attrs);

  if (pango_->width > 0) AvoidLoneCharacters();
}

// The characters (spaces and marks aside) on the line with fewest, for a layout of several lines.
int TextRasteriser::FewestOnALine() const {
  PangoLayout* layout = pango_->layout;
  if (pango_layout_get_line_count(layout) < 2) return 0;
  const char* text = pango_layout_get_text(layout);
  int fewest = std::numeric_limits<int>::max();
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
    const auto* line = static_cast<PangoLayoutLine*>(l->data);
    int characters = 0;
    for (const char* c = text + line->start_index; c < text + line->start_index + line->length;
         c = g_utf8_next_char(c)) {
      const gunichar u = g_utf8_get_char(c);
      if (!g_unichar_isspace(u) && !g_unichar_ismark(u)) ++characters;
    }
    fewest = std::min(fewest, characters);
  }
  return fewest;
}

// A wrapped text that leaves one character on a line ("速/度") is laid out at the narrowest width
// that keeps its number of lines: the lines even out and the lone character gets company. The box
// stays at the width asked for.
void TextRasteriser::AvoidLoneCharacters() {
  PangoLayout* layout = pango_->layout;
  if (FewestOnALine() != 1) return;
  const int lines = pango_layout_get_line_count(layout);
  int low = pango_->width / 2, high = pango_->width;  // low is too narrow for `lines`, high is not
  pango_layout_set_width(layout, low);
  if (pango_layout_get_line_count(layout) <= lines) high = low, low = 0;
  while (high - low > PANGO_SCALE) {
    const int mid = low + (high - low) / 2;
    pango_layout_set_width(layout, mid);
    (pango_layout_get_line_count(layout) <= lines ? high : low) = mid;
  }
  pango_layout_set_width(layout, high);
  // Evening out did not help (one long word and one character): the text keeps its first breaks.
  if (FewestOnALine() == 1) pango_layout_set_width(layout, pango_->width);
}

// The layout box across: the wrap width, widened by a word that overflows it; the text's own width
// when it does not wrap. `left` is where it starts in the layout's pixels.
TextRasteriser::Across TextRasteriser::BoxAcross() const {
  PangoRectangle logical;
  pango_layout_get_pixel_extents(pango_->layout, nullptr, &logical);
  if (pango_->width <= 0) return {float(logical.x), float(logical.width), 0.0f};
  const float width = float(pango_->width) / PANGO_SCALE;
  const float laidOut = float(pango_layout_get_width(pango_->layout)) / PANGO_SCALE;
  // Lines evened out at a narrower width sit in the asked width as the alignment puts them.
  // (Left and right are the paragraph's start and end: swapped for a right-to-left one.)
  const TextAlign align = pango_->align;
  const bool rtl =
      pango_->numbersStartRight || pango_layout_get_direction(pango_->layout, 0) == PANGO_DIRECTION_RTL;
  float share = align == TextAlign::Left ? 0.0f : align == TextAlign::Right ? 1.0f : 0.5f;
  if (rtl && align != TextAlign::Center) share = 1.0f - share;
  const float shift = (width - laidOut) * share;
  const float left = std::min(0.0f, float(logical.x) + shift);
  const float right = std::max(width, float(logical.x + logical.width) + shift);
  return {left, right - left, shift};
}

TextMetrics TextRasteriser::ReadMetrics(const TextStyle&) const {
  PangoRectangle logical;
  pango_layout_get_pixel_extents(pango_->layout, nullptr, &logical);
  TextMetrics m;
  m.boxSize = {BoxAcross().width, float(logical.height)};
  m.lineCount = pango_layout_get_line_count(pango_->layout);
  m.unknownGlyphs = pango_layout_get_unknown_glyphs_count(pango_->layout);
  m.fewestOnALine = FewestOnALine();
  return m;
}

TextMetrics TextRasteriser::Measure(std::string_view text, const TextStyle& style) {
  Layout(text, style);
  return ReadMetrics(style);
}

TextMetrics TextRasteriser::Estimate(std::string_view text, const TextStyle& style) {
  const float pixels = std::clamp(style.pixelSize, 1.0f, kMaxPixelSize);
  // Sizes in units (<size=N> of rich text) scale with the text: the key holds their share of its size.
  const float unitShare = style.markup ? style.unitPixels / pixels : 0.0f;
  std::string key;
  key.reserve(style.font.size() + 8 + text.size());
  key.append(style.font).push_back('\x1f');
  key.append(reinterpret_cast<const char*>(&unitShare), sizeof unitShare);
  key.push_back(style.markup ? 'm' : 'p');
  key.append(text);
  auto it = scalable_.find(key);
  if (it == scalable_.end()) {
    TextStyle reference = style;
    reference.pixelSize = kMeasurePixels;
    reference.unitPixels = unitShare * kMeasurePixels;
    reference.wrapWidth = 0.0f;
    Layout(text, reference);
    PangoRectangle logical;
    pango_layout_get_extents(pango_->layout, nullptr, &logical);
    if (scalable_.size() >= kMaxScalable) scalable_.clear();
    it = scalable_
             .emplace(std::move(key),
                      Scalable{double(logical.x), double(logical.y), double(logical.width),
                               double(logical.height), pango_layout_get_line_count(pango_->layout),
                               pango_layout_get_unknown_glyphs_count(pango_->layout)})
             .first;
  }
  const Scalable& at = it->second;
  const double k = double(pixels) / double(kMeasurePixels);
  // A text whose lines fit the wrap width is not broken; one that would break is laid out for real.
  if (style.wrapWidth > 0 &&
      (at.x + at.width) * k / PANGO_SCALE > double(std::min(style.wrapWidth, float(kMaxImageSide))))
    return Measure(text, style);
  // The extents at this size in whole pixels, as Pango gives them (every pixel the box touches).
  const auto covered = [k](double from, double length) {
    return std::ceil((from + length) * k / PANGO_SCALE) - std::floor(from * k / PANGO_SCALE);
  };
  TextMetrics m;
  m.boxSize = {
      style.wrapWidth > 0 ? std::min(style.wrapWidth, float(kMaxImageSide)) : float(covered(at.x, at.width)),
      float(covered(at.y, at.height))};
  m.lineCount = at.lineCount;
  m.unknownGlyphs = at.unknownGlyphs;
  return m;
}

TextMetrics TextRasteriser::EstimateLines(std::string_view text, const TextStyle& style, int lines) {
  const float pixels = std::clamp(style.pixelSize, 1.0f, kMaxPixelSize);
  TextStyle reference = style;
  reference.pixelSize = kMeasurePixels;
  reference.unitPixels = style.markup ? style.unitPixels / pixels * kMeasurePixels : style.unitPixels;
  reference.wrapWidth = 0.0f;
  Layout(text, reference);
  PangoRectangle logical;
  pango_layout_get_extents(pango_->layout, nullptr, &logical);
  PangoLayout* layout = pango_->layout;
  // The narrowest width (Pango units) at which the lines are no more than asked: `high` fits, `low`
  // does not. Lines only break where the text allows, so some texts need fewer lines than asked.
  int high = logical.width + PANGO_SCALE;
  int low = lines > 1 ? logical.width / lines - PANGO_SCALE : high;
  if (low > 0 && low < high) {
    pango_layout_set_width(layout, low);
    if (pango_layout_get_line_count(layout) <= lines) high = low, low = 0;
    while (high - low > PANGO_SCALE / 2) {
      const int mid = low + (high - low) / 2;
      pango_layout_set_width(layout, mid);
      (pango_layout_get_line_count(layout) <= lines ? high : low) = mid;
    }
    pango_layout_set_width(layout, high);
  }
  PangoRectangle wrapped;
  pango_layout_get_extents(layout, nullptr, &wrapped);
  const double k = double(pixels) / double(kMeasurePixels) / PANGO_SCALE;
  TextMetrics m;
  // The width is the widest line's: at that width the lines break no more often (a word may be wider
  // than the narrowest width tried).
  m.boxSize = {float(std::ceil(wrapped.width * k)), float(std::ceil(wrapped.height * k))};
  m.lineCount = pango_layout_get_line_count(layout);
  m.unknownGlyphs = pango_layout_get_unknown_glyphs_count(layout);
  return m;
}

std::optional<TextFrame> TextRasteriser::FrameOfLayout(const TextStyle& style, float& left,
                                                       float& top) const {
  TextFrame frame;
  frame.metrics = ReadMetrics(style);
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(pango_->layout, &ink, &logical);
  const Across across = BoxAcross();
  const float boxX = across.left - across.shift;  // in the laid-out lines' pixels
  const float boxY = float(logical.y);
  const float outline = style.outline.a > 0 ? std::max(0.0f, style.outlineWidth) : 0.0f;
  const float pad = std::ceil(outline) + 1.0f;
  left = std::min(boxX, float(ink.x)) - pad;
  top = std::min(boxY, float(ink.y)) - pad;
  const float right = std::max(boxX + frame.metrics.boxSize.x, float(ink.x + ink.width)) + pad;
  const float bottom = std::max(boxY + frame.metrics.boxSize.y, float(ink.y + ink.height)) + pad;
  left = std::floor(left);
  top = std::floor(top);
  frame.width = int(std::ceil(right - left));
  frame.height = int(std::ceil(bottom - top));
  if (frame.width < 1 || frame.height < 1 || frame.width > kMaxImageSide || frame.height > kMaxImageSide)
    return std::nullopt;
  frame.boxOrigin = {boxX - left, boxY - top};
  return frame;
}

std::optional<TextFrame> TextRasteriser::Frame(std::string_view text, const TextStyle& style) {
  Layout(text, style);
  float left = 0, top = 0;
  return FrameOfLayout(style, left, top);
}

std::optional<TextImage> TextRasteriser::Rasterise(std::string_view text, const TextStyle& style) {
  Layout(text, style);
  float left = 0, top = 0;
  const std::optional<TextFrame> frame = FrameOfLayout(style, left, top);
  if (!frame) return std::nullopt;
  const int width = frame->width, height = frame->height;
  const float outline = style.outline.a > 0 ? std::max(0.0f, style.outlineWidth) : 0.0f;
  TextImage result;
  result.metrics = frame->metrics;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, -left, -top);
  pango_cairo_update_layout(cr, pango_->layout);
  if (outline > 0) {
    // The outline is the glyph outlines stroked at twice the width; the fill then covers the inner half.
    cairo_move_to(cr, 0, 0);
    pango_cairo_layout_path(cr, pango_->layout);
    cairo_set_line_width(cr, 2.0 * outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetSource(cr, style.outline);
    cairo_stroke(cr);
  }
  SetSource(cr, style.color);
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout(cr, pango_->layout);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  result.image = RasterImage::FromPremultiplied(cairo_image_surface_get_data(surface), width, height,
                                                cairo_image_surface_get_stride(surface));
  cairo_surface_destroy(surface);
  result.boxOrigin = frame->boxOrigin;
  return result;
}

}  // namespace velvoria::engine

#include <gtest/gtest.h>

#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ResourceLoader.h"
#include "engine/assets/TextRasteriser.h"
#include "game/services/Languages.h"
#include "game/services/Localisation.h"

namespace velvoria {
namespace {

struct CairoDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct GObjectDeleter {
  void operator()(void* object) const { g_object_unref(object); }
};
struct FontDescriptionDeleter {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};

// A Pango layout over an offscreen image, set to one language (which steers font fallback). It has a
// font map of its own, as the game's text rasteriser does: Pango's default map lives until the thread
// ends and keeps every font pattern it matched.
class OffscreenLayout {
 public:
  explicit OffscreenLayout(std::string_view languageCode)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16)),
        cairo_(cairo_create(surface_.get())),
        fontMap_(pango_cairo_font_map_new()),
        context_(pango_font_map_create_context(fontMap_.get())),
        font_(pango_font_description_from_string("Sans 24")) {
    pango_cairo_update_context(cairo_.get(), context_.get());
    std::string code(languageCode);
    pango_context_set_language(context_.get(), pango_language_from_string(code.c_str()));
    layout_.reset(pango_layout_new(context_.get()));
    pango_layout_set_font_description(layout_.get(), font_.get());
    pango_layout_set_width(layout_.get(), 900 * PANGO_SCALE);
    pango_layout_set_wrap(layout_.get(), PANGO_WRAP_WORD_CHAR);
  }

  // Lays the text out; returns how many of its characters no installed font could show.
  int UnknownGlyphs(const std::string& text) {
    pango_layout_set_text(layout_.get(), text.c_str(), int(text.size()));
    return pango_layout_get_unknown_glyphs_count(layout_.get());
  }
  // Left edge, in Pango units, of the character at a byte index of the text last laid out.
  int X(std::size_t byteIndex) {
    PangoRectangle rect;
    pango_layout_index_to_pos(layout_.get(), int(byteIndex), &rect);
    return rect.width >= 0 ? rect.x : rect.x + rect.width;
  }

 private:
  std::unique_ptr<cairo_surface_t, CairoDeleter> surface_;
  std::unique_ptr<cairo_t, CairoDeleter> cairo_;
  std::unique_ptr<PangoFontMap, GObjectDeleter> fontMap_;
  std::unique_ptr<PangoContext, GObjectDeleter> context_;
  std::unique_ptr<PangoFontDescription, FontDescriptionDeleter> font_;
  std::unique_ptr<PangoLayout, GObjectDeleter> layout_;
};

struct Language {
  Languages language;
  std::string name;
  Localisation::StringTable strings;
};

std::vector<Language> ShippedLanguages() {
  engine::ResourceLoader loader(engine::ResourceLoader::ShippedDataRoot());
  std::vector<Language> all;
  for (const auto& info : kLanguageTable) {
    if (info.language == Languages::Undefined || info.language == Languages::Unknown) continue;
    Language language{info.language, std::string(info.name), {}};
    if (auto text = loader.LoadText("Localisation/" + language.name))
      Localisation::ReadLanguageFile(*text, language.name, language.strings);
    all.push_back(std::move(language));
  }
  return all;
}

std::string Text(const Localisation::StringTable& strings, const std::string& key) {
  auto it = strings.find(key);
  return it != strings.end() ? it->second : std::string();
}

std::string ReplaceHash(std::string text, const std::string& by) {
  auto at = text.find('#');
  return at == std::string::npos ? text : text.replace(at, 1, by);
}

// The texts as the game shows them: every entry, and the ones the code builds from entries.
std::vector<std::string> ShownTexts(const Localisation::StringTable& strings) {
  std::vector<std::string> texts;
  for (const auto& [key, text] : strings) texts.push_back(text);
  texts.push_back(Text(strings, "Level") + " 120");
  texts.push_back(Text(strings, "Score") + " 12500");
  texts.push_back("+5 " + Text(strings, "Moves"));
  texts.push_back(Text(strings, "LevelQuit") + " " + Text(strings, "LoseOneLife"));
  texts.push_back(Text(strings, "NextTry") + "\r\n1" + Text(strings, "Hours") + " 25" +
                  Text(strings, "Minutes") + " 9" + Text(strings, "Seconds"));
  texts.push_back(ReplaceHash(Text(strings, "NeedStars"), "12"));
  texts.push_back("\u221E 14:05 3/5 x100 +5 -1");
  return texts;
}

TEST(LocalisationRendering, EveryTextOfEveryLanguageHasAGlyphForEveryCharacter) {
  auto languages = ShippedLanguages();
  ASSERT_EQ(languages.size(), 39u);
  // The count does see missing glyphs: no font has one for a private-use character.
  ASSERT_GT(OffscreenLayout("en").UnknownGlyphs("Play \U000FFFF0"), 0);
  for (const auto& language : languages) {
    SCOPED_TRACE(language.name);
    ASSERT_FALSE(language.strings.empty());
    OffscreenLayout layout(LanguageCode(language.language));
    for (const std::string& text : ShownTexts(language.strings))
      EXPECT_EQ(layout.UnknownGlyphs(text), 0) << text;
  }
}

TEST(LocalisationRendering, TheGamesTextRasteriserFindsFontsForEveryLanguage) {
  engine::TextRasteriser rasteriser;
  engine::TextStyle style;
  style.pixelSize = 32.0f;
  style.wrapWidth = 900.0f;
  for (const auto& language : ShippedLanguages()) {
    SCOPED_TRACE(language.name);
    rasteriser.SetLanguage(LanguageCode(language.language));
    for (const std::string& text : ShownTexts(language.strings))
      EXPECT_EQ(rasteriser.Measure(text, style).unknownGlyphs, 0) << text;
  }
}

// Right-to-left languages: a number inside the text keeps its digits in reading order (left to right)
// and stands to the left of the words before it.
TEST(LocalisationRendering, NumbersInRightToLeftTextsKeepTheirOrder) {
  for (const auto& language : ShippedLanguages()) {
    if (language.language != Languages::Hebrew && language.language != Languages::Arabic) continue;
    SCOPED_TRACE(language.name);
    OffscreenLayout layout(LanguageCode(language.language));
    const std::string caption = Text(language.strings, "Level") + " 12";
    ASSERT_EQ(layout.UnknownGlyphs(caption), 0);
    std::size_t one = caption.size() - 2;
    EXPECT_LT(layout.X(one), layout.X(one + 1));  // "1" left of "2"
    EXPECT_GT(layout.X(0), layout.X(one + 1));    // the word right of the number

    const std::string stars = ReplaceHash(Text(language.strings, "ReachStars"), "30");
    std::size_t three = stars.find("30");
    ASSERT_NE(three, std::string::npos);
    ASSERT_EQ(layout.UnknownGlyphs(stars), 0);
    EXPECT_LT(layout.X(three), layout.X(three + 1));  // "3" left of "0"
  }
}

}  // namespace
}  // namespace velvoria

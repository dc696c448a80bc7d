#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/assets/FontLookup.h"
#include "engine/assets/TextRasteriser.h"

namespace velvoria::engine {
namespace {

using testing::TempDir;

TextStyle Style(float pixels = 32.0f) {
  TextStyle style;
  style.pixelSize = pixels;
  return style;
}

// Columns of the image that hold ink (alpha above half).
std::pair<int, int> InkColumns(const RasterImage& image) {
  // With no ink the result is {width, -1}, a first column beyond the last.
  int first = image.width, last = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.At(x, y).a > 128) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

TEST(RenderText, EveryScriptOfTheGameHasGlyphs) {
  struct Case {
    const char* language;
    const char* text;
  };
  const Case cases[] = {
      {"ar", "مرحبا بالعالم ١٢٣"},
      {"fa", "سلام دنیا"},
      {"he", "שלום עולם 42"},
      {"th", "สวัสดีครับ ยินดีต้อนรับ"},
      {"ja", "こんにちは、世界。レベル"},
      {"zh-cn", "你好世界，关卡完成"},
      {"zh-tw", "你好世界，關卡完成"},
      {"ko", "안녕하세요 세계"},
      {"ru", "Привет, мир"},
      {"el", "Γειά σου κόσμε"},
      {"hi", "नमस्ते दुनिया"},
      {"tr", "Günaydın İstanbul ğüşöç"},
      {"vi", "Xin chào thế giới"},
      {"en", "Level 12 — 3 stars ★"},
  };
  TextRasteriser text;
  for (const Case& c : cases) {
    text.SetLanguage(c.language);
    TextMetrics m = text.Measure(c.text, Style());
    // A box alone would not reveal a missing glyph, since a placeholder takes up room too; hence
    // the separate count.
    EXPECT_EQ(m.unknownGlyphs, 0) << c.language << ": " << c.text;
    EXPECT_GT(m.boxSize.x, 0.0f) << c.language;
  }
}

TEST(RenderText, LanguagesWithTheirOwnScriptGetAFontThatCoversIt) {
  for (const char* language : {"ja", "zh-cn", "ko", "th", "ar"}) {
    std::string family = FontLookup::FamilyForLanguage(language);
    EXPECT_FALSE(family.empty()) << language;
    EXPECT_TRUE(FontLookup::HasFamily(family)) << family;
  }
  // An empty language names no family, so the choice is left to the rest of the family list.
  EXPECT_TRUE(FontLookup::FamilyForLanguage("").empty());
  EXPECT_FALSE(FontLookup::HasFamily("No Such Family Anywhere"));
  EXPECT_EQ(FontLookup::NormaliseLanguage("zh_CN"), "zh-cn");
  // The requested family comes first, then the one for the language, then the generic fallback.
  // Empty names are dropped without leaving a stray comma, as the next case shows.
  EXPECT_EQ(FontLookup::FamilyList("Fancy", "Noto Sans Thai"), "Fancy, Noto Sans Thai, sans-serif");
  EXPECT_EQ(FontLookup::FamilyList("", ""), "sans-serif");
}

// The language's family is looked up while the rasteriser sets up, for the language set meanwhile;
// whatever the order of the calls, each text gets the family of the language set last.
TEST(RenderText, TheFamilyFollowsTheLanguageSetLastWhetherSetUpHasEndedOrNot) {
  struct Row {
    const char* what;
    std::vector<std::string> before;  // set right after the rasteriser is made
    std::vector<std::string> after;   // set once it has laid out a text
  };
  const Row rows[] = {
      {"the default", {}, {}},
      {"one language", {"ja"}, {}},
      {"two in a row", {"ar", "th"}, {}},
      {"back to the first", {"ru", "en"}, {}},
      {"changed after the first text", {"ja"}, {"ar"}},
      {"only after it", {}, {"zh-cn"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TextRasteriser text;
    std::string language = "en";
    for (const std::string& l : row.before) text.SetLanguage(language = l);
    EXPECT_EQ(text.FamilyList(""), FontLookup::FamilyList("", FontLookup::FamilyForLanguage(language)));
    text.Measure("Abc", {});
    for (const std::string& l : row.after) text.SetLanguage(language = l);
    EXPECT_EQ(text.FamilyList(""), FontLookup::FamilyList("", FontLookup::FamilyForLanguage(language)));
  }
}

TEST(RenderText, ArabicRunsRightToLeft) {
  TextRasteriser text;
  text.SetLanguage("ar");
  TextStyle style = Style();
  // Gives both texts a box far wider than their ink, so that alignment becomes visible. The limits
  // 200 and 400 below mark the left and right thirds of it.
  style.wrapWidth = 600;
  style.align = TextAlign::Left;  // the paragraph's start, which is the right edge for Arabic
  std::optional<TextImage> arabic = text.Rasterise("مرحبا", style);
  // The language is still "ar" here, so this also shows that the direction follows the characters
  // and not the language.
  std::optional<TextImage> latin = text.Rasterise("Hello", style);
  ASSERT_TRUE(arabic && latin);
  auto [arabicFirst, arabicLast] = InkColumns(arabic->image);
  auto [latinFirst, latinLast] = InkColumns(latin->image);
  EXPECT_GT(arabicFirst, 400) << "Arabic should hug the right edge";
  EXPECT_LT(latinLast, 200) << "Latin should hug the left edge";
}

// In a language written right to left a text takes that as its base direction and starts on the right;
// digits and signs alone (a count, a price, "+5") start there too but read left to right; a Latin word
// keeps its own start. Elsewhere digits start at the left.
TEST(RenderText, RightToLeftLanguagesStartNeutralTextsOnTheRight) {
  struct Case {
    const char* language;
    const char* text;
    TextAlign align;
    bool right;  // the ink hugs the right edge
  };
  const Case cases[] = {
      {"ar", "12/30", TextAlign::Left, true},  {"he", "1250", TextAlign::Left, true},
      {"ar", "1250", TextAlign::Right, false}, {"ar", "Hello", TextAlign::Left, false},
      {"he", "שלום", TextAlign::Left, true},   {"en", "12/30", TextAlign::Left, false},
      {"fa", "42", TextAlign::Left, true},     {"ur", "42", TextAlign::Left, true},
  };
  TextRasteriser text;
  for (const Case& c : cases) {
    text.SetLanguage(c.language);
    TextStyle style = Style();
    style.wrapWidth = 600;
    style.align = c.align;
    std::optional<TextImage> image = text.Rasterise(c.text, style);
    ASSERT_TRUE(image) << c.language << " " << c.text;
    auto [first, last] = InkColumns(image->image);
    if (c.right)
      EXPECT_GT(first, 400) << c.language << " " << c.text;
    else
      EXPECT_LT(last, 200) << c.language << " " << c.text;
  }
  EXPECT_TRUE(TextRasteriser::ReadsRightToLeft("he-IL") && !TextRasteriser::ReadsRightToLeft("en"));
  // The sign stays before its number: "+5", not "5+". The plus has no ink in the top rows of the
  // digit, so the leftmost ink up there lies right of the leftmost ink of all.
  text.SetLanguage("he");
  std::optional<TextImage> sign = text.Rasterise("+5", Style(64));
  ASSERT_TRUE(sign);
  const RasterImage& picture = sign->image;
  int top = picture.height, firstTop = picture.width;
  for (int y = 0; y < picture.height && top == picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (picture.At(x, y).a > 128) top = y;
  for (int y = top; y < std::min(picture.height, top + 4); ++y)
    for (int x = 0; x < picture.width; ++x)
      if (picture.At(x, y).a > 128) firstTop = std::min(firstTop, x);
  EXPECT_GT(firstTop, InkColumns(picture).first + 10) << "the plus sign comes first, on the left";
}

TEST(RenderText, WrapsToTheGivenWidth) {
  TextRasteriser text;
  TextStyle style = Style(30);
  TextMetrics one = text.Measure("one two three four five six seven eight", style);
  EXPECT_EQ(one.lineCount, 1);
  style.wrapWidth = 150;
  TextMetrics wrapped = text.Measure("one two three four five six seven eight", style);
  EXPECT_GT(wrapped.lineCount, 2);
  // A wrapped box takes the wrap width itself, not the width of its longest line.
  EXPECT_FLOAT_EQ(wrapped.boxSize.x, 150.0f);
  EXPECT_GT(wrapped.boxSize.y, one.boxSize.y * 2);
}

// An estimate scales one layout of the text: within a few pixels (8 %) of the box a layout at that very
// size gives (the rasteriser lays the text out for real), in every script, at odd sizes, wrapped or not,
// with the same lines; a measure is that box exactly.
// Lines break between words, or where the script allows (between CJK characters, at Thai word
// ends), and no line is left with one character: a word wider than the width overflows it whole
// (the box says so, and a label shrinks), and a lone last character takes company from the line above.
TEST(RenderText, LinesBreakBetweenWordsAndNeverLeaveOneCharacterAlone) {
  struct Case {
    const char* language;
    const char* text;
    float width;     // pixels
    int lines;       // expected
    bool overflows;  // the box is wider than the width
  };
  const Case cases[] = {
      {"de", "Animationstempo", 200, 1, true},            // was split "Animationstemp-" / "o"
      {"de", "Tägliche Aufgaben", 200, 2, false},         // at the space
      {"ja", "アニメーション速度", 230, 2, false},        // was "…速" / "度"
      {"ja", "ヒントを表示しましょう！", 330, 2, false},  // was "…よ" / "う！"
      {"zh-cn", "每日任务奖励", 150, 2, false},
      {"th", "ความเร็วของแอนิเมชัน", 180, 2, false},
      {"ru", "Политика конфиденциальности", 360, 2, false},
  };
  TextRasteriser text;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + ": " + c.text);
    text.SetLanguage(c.language);
    TextStyle style = Style(32);
    style.wrapWidth = c.width;
    const TextMetrics m = text.Measure(c.text, style);
    EXPECT_EQ(m.lineCount, c.lines);
    EXPECT_EQ(m.boxSize.x > c.width + 0.5f, c.overflows) << m.boxSize.x;
    if (m.lineCount > 1) {
      EXPECT_GE(m.fewestOnALine, 2);
    }
    // The picture is the same layout: its box is where the measure says.
    std::optional<TextImage> image = text.Rasterise(c.text, style);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->metrics.boxSize.x, m.boxSize.x);
    EXPECT_EQ(image->metrics.lineCount, m.lineCount);
  }
}

// How narrow a text goes on a given number of lines, for labels choosing between one line and two.
TEST(RenderText, TheNarrowestLinesAreEstimatedForEachLineCount) {
  TextRasteriser text;
  text.SetLanguage("de");
  const TextStyle style = Style(40);
  const TextMetrics one = text.Measure("Tägliche Aufgaben", style);
  const TextMetrics two = text.EstimateLines("Tägliche Aufgaben", style, 2);
  EXPECT_EQ(two.lineCount, 2);
  EXPECT_LT(two.boxSize.x, one.boxSize.x * 0.6f);
  EXPECT_GT(two.boxSize.y, one.boxSize.y * 1.8f);
  // Laid out at the width found, the text really takes that many lines.
  TextStyle wrapped = style;
  wrapped.wrapWidth = two.boxSize.x + 1;
  EXPECT_EQ(text.Measure("Tägliche Aufgaben", wrapped).lineCount, 2);
  // A single word cannot be broken: asking for more lines gives one, as wide as the word.
  const TextMetrics word = text.EstimateLines("Animationstempo", style, 3);
  EXPECT_EQ(word.lineCount, 1);
  const float wordWidth = text.Measure("Animationstempo", style).boxSize.x;
  EXPECT_NEAR(word.boxSize.x, wordWidth, wordWidth * 0.03f) << "an estimate, within a few per cent";
}

// An estimate scales one layout of the text: within a few pixels (8 %) of the box a layout at that very
// size gives (the rasteriser lays the text out for real), in every script, at odd sizes, wrapped or not,
// with the same lines; a measure is that box exactly.
TEST(RenderText, AnEstimateAtAnySizeIsCloseToTheBoxOfALayoutAtThatSize) {
  struct Case {
    const char* language;
    const char* text;
    float wrapUnits;  // wrap width in ems; 0: none
    bool markup = false;
  };
  const Case cases[] = {
      {"en", "<size=30>5</size> <b>lives</b>", 0, true},
      {"en", "<size=150%>3</size>x", 0, true},
      {"en", "22", 0},
      {"en", "Score: 12,480", 0},
      {"en", "Moves\nleft", 0},
      {"ar", "مرحبا ١٢٣", 0},
      {"th", "สวัสดีครับ", 0},
      {"ja", "レベルクリア", 0},
      {"de", "Zug 8", 4},
      {"en", "Collect the stones shown before the moves run out", 6},
      {"ko", "안녕하세요 세계", 3},
  };
  // Two rasterisers, so that no layout made for the real image can help the estimate.
  TextRasteriser estimated, laidOut;
  for (const Case& c : cases) {
    estimated.SetLanguage(c.language);
    laidOut.SetLanguage(c.language);
    for (float pixels : {9.3f, 17.0f, 20.5f, 29.32f, 40.4f, 64.0f, 81.03f, 137.7f}) {
      SCOPED_TRACE(std::string(c.language) + " " + c.text + " at " + std::to_string(pixels));
      TextStyle style = Style(pixels);
      // Wrapping scales with the text and the breaks should stay put: 4 ems are 68 pixels at size
      // 17 and 256 at size 64.
      style.wrapWidth = c.wrapUnits * pixels;
      style.markup = c.markup;
      // At 64 pixels one unit is 1.6 pixels, which keeps sizes given in units within the markup in
      // proportion to the rest.
      style.unitPixels = pixels / 40.0f;  // the text 40 units tall
      // Runs before Measure is called for this size on the same rasteriser, so the guess cannot
      // simply repeat an exact result.
      const TextMetrics guess = estimated.Estimate(c.text, style);
      const std::optional<TextImage> image = laidOut.Rasterise(c.text, style);
      ASSERT_TRUE(image.has_value());
      const Vec2 real = image->metrics.boxSize;
      // The 3 pixel floor applies up to a side of 37.5 pixels, where 8 % would be too strict for
      // rounding; a side of 200 may be off by 16.
      EXPECT_NEAR(guess.boxSize.x, real.x, std::max(3.0f, real.x * 0.08f));
      EXPECT_NEAR(guess.boxSize.y, real.y, std::max(3.0f, real.y * 0.08f));
      EXPECT_EQ(guess.lineCount, image->metrics.lineCount);
      EXPECT_EQ(estimated.Measure(c.text, style).boxSize, real);
    }
  }
}

TEST(RenderText, MarkupChangesTheLayoutAndPlainTextShowsTags) {
  TextRasteriser text;
  TextStyle style = Style(30);
  style.markup = true;
  TextMetrics plain = text.Measure("A", style);
  TextMetrics big = text.Measure("<size=200%>A</size>", style);
  TextMetrics broken = text.Measure("A<br>B", style);
  EXPECT_GT(big.boxSize.y, plain.boxSize.y * 1.5f);
  EXPECT_EQ(broken.lineCount, 2);
  style.markup = false;
  TextMetrics literal = text.Measure("<size=200%>A</size>", style);
  EXPECT_NEAR(literal.boxSize.y, plain.boxSize.y, 1.0f);
  // Without markup all 19 characters are drawn at the normal size, which makes a longer line than
  // one letter at double size.
  EXPECT_GT(literal.boxSize.x, big.boxSize.x);
}

TEST(RenderText, EdgesKeepTheTextColourWithPartialAlpha) {
  TextRasteriser text;
  TextStyle style = Style(40);
  style.color = Color::Rgb(0xffcc00);
  std::optional<TextImage> image = text.Rasterise("Og", style);
  ASSERT_TRUE(image);
  int solid = 0, partial = 0;
  for (int y = 0; y < image->image.height; ++y) {
    for (int x = 0; x < image->image.width; ++x) {
      Color c = image->image.At(x, y);
      // Fully transparent pixels are skipped, as they show no colour and the tolerance is meant
      // for visible ones.
      if (c.a == 0) continue;
      (c.a == 255 ? solid : partial)++;
      // Straight alpha: an antialiased edge pixel is the text colour, fainter, never darker.
      ASSERT_TRUE(testing::Near(c.WithAlpha(1.0f), style.color, testing::UnpremultiplyTolerance(c.a)))
          << testing::ToString(c) << " at " << x << "," << y;
    }
  }
  // A blank image would pass the loop without a single comparison, so both kinds of pixel must
  // occur in number.
  EXPECT_GT(solid, 50);
  EXPECT_GT(partial, 20);
}

TEST(RenderText, OutlineSurroundsTheFill) {
  TextRasteriser text;
  TextStyle style = Style(40);
  style.color = Color::White();
  style.outline = Color::Rgb(0x0000ff);
  style.outlineWidth = 3;
  std::optional<TextImage> outlined = text.Rasterise("I", style);
  // The width stays at 3: a clear outline colour alone is enough to turn the outline off.
  style.outline = Color::Clear();
  std::optional<TextImage> bare = text.Rasterise("I", style);
  ASSERT_TRUE(outlined && bare);
  EXPECT_GT(outlined->image.width, bare->image.width);
  // Across the middle row: blue, then white, then blue.
  const RasterImage& img = outlined->image;
  // The outline makes the image larger than the text box, so the middle row is counted from the
  // box's origin within the image.
  const int y = int(outlined->boxOrigin.y + outlined->metrics.boxSize.y / 2);
  std::string runs;
  for (int x = 0; x < img.width; ++x) {
    Color c = img.At(x, y);
    // Sorts a pixel into background, blue, white or a blend of them. The alpha test comes first,
    // so faint edge pixels count as background whatever their colour.
    char k = c.a < 200 ? '.' : (c.b > 200 && c.r < 60 ? 'B' : (c.r > 200 && c.g > 200 ? 'W' : '?'));
    // Blends are skipped and repeats merged, so a row such as ..BB?WW?BB.. becomes ".BWB.".
    if (k != '?' && (runs.empty() || runs.back() != k)) runs += k;
  }
  EXPECT_NE(runs.find("BWB"), std::string::npos) << runs;
}

TEST(RenderText, DamagedInputIsShownNotRefused) {
  TextRasteriser text;
  TextStyle style = Style();
  style.markup = true;
  // The bytes ff and fe never occur in valid UTF-8, and the bold tag is left open; either could
  // make a strict parser give up.
  EXPECT_TRUE(text.Rasterise(std::string("bad \xff\xfe bytes <b>"), style));
  // Empty text still yields an image, so callers need no special case for it.
  EXPECT_TRUE(text.Rasterise("", style));
  style.pixelSize = -3;  // clamped to a pixel
  EXPECT_TRUE(text.Rasterise("tiny", style));
  style.pixelSize = 1e9f;
  style.wrapWidth = 1e9f;
  // A size that cannot be drawn is reported as an empty optional, unlike the damaged inputs above,
  // which still give a picture.
  EXPECT_FALSE(text.Rasterise(std::string(2000, 'W'), style)) << "beyond any texture";
}

// Texts of several sizes and scripts, each rasterised by `text`: their metrics and pixels, in order.
std::vector<std::pair<TextMetrics, std::vector<std::uint32_t>>> LayOutSeveralSizes(TextRasteriser& text) {
  std::vector<std::pair<TextMetrics, std::vector<std::uint32_t>>> out;
  const char* texts[] = {"Moves 22", "スコア: 0", "Level complete!", "12/30"};
  float pixels = 17.5f;
  for (const char* t : texts) {
    TextStyle style = Style(pixels);
    out.emplace_back(text.Measure(t, style), std::vector<std::uint32_t>{});
    const std::optional<TextImage> image = text.Rasterise(t, style);
    if (image) out.back().second = image->image.pixels;
    out.back().first.boxSize.x += text.Estimate(t, Style(pixels * 1.5f)).boxSize.x;
    pixels += 6.25f;
  }
  return out;
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool SameLayouts(const std::vector<std::pair<TextMetrics, std::vector<std::uint32_t>>>& a,
                 const std::vector<std::pair<TextMetrics, std::vector<std::uint32_t>>>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].first.boxSize.x != b[i].first.boxSize.x || a[i].first.boxSize.y != b[i].first.boxSize.y ||
        a[i].first.lineCount != b[i].first.lineCount || a[i].second != b[i].second)
      return false;
  return true;
}

TEST(RenderText, FontSetsLaidOutAreNotedForTheNextStartWhichLaysOutTheSame) {
  const TempDir folder;
  TextRasteriser plain;
  plain.SetLanguage("ja");
  const auto expected = LayOutSeveralSizes(plain);
  std::filesystem::path file;
  {
    TextRasteriser first;
    first.KeepFontSetsIn(folder.Path(), "540x960");
    first.SetLanguage("ja");
    EXPECT_TRUE(SameLayouts(LayOutSeveralSizes(first), expected));
    file = first.FontSetsFile();
  }
  EXPECT_EQ(file.filename(), "font-sets-ja-540x960.txt");
  const std::string noted = ReadText(file);
  // A line per size laid out: the sizes in Pango units (17.5 px is 17920, 23.75 px 24320), a tab, the family
  // list.
  EXPECT_NE(noted.find("17920\t"), std::string::npos) << noted;
  EXPECT_NE(noted.find("24320\t"), std::string::npos) << noted;
  // The four sizes laid out, and the one all estimates are laid out at.
  EXPECT_EQ(std::count(noted.begin(), noted.end(), '\n'), 5) << noted;
  // The next start begins those sets first and lays out every text as before; the note stays.
  {
    TextRasteriser second;
    second.KeepFontSetsIn(folder.Path(), "540x960");
    second.SetLanguage("ja");
    EXPECT_TRUE(SameLayouts(LayOutSeveralSizes(second), expected));
  }
  EXPECT_EQ(ReadText(file), noted);
  // Another language has a note of its own.
  {
    TextRasteriser other;
    other.KeepFontSetsIn(folder.Path(), "540x960");
    other.SetLanguage("ar");
    other.Measure("مرحبا", Style(20.0f));
    EXPECT_EQ(other.FontSetsFile().filename(), "font-sets-ar-540x960.txt");
  }
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "font-sets-ar-540x960.txt"));
  EXPECT_EQ(ReadText(file), noted);
}

TEST(RenderText, ABrokenFontSetsNoteIsPassedOverAndWrittenAfresh) {
  const TempDir folder;
  TextRasteriser plain;
  plain.SetLanguage("en");
  const auto expected = LayOutSeveralSizes(plain);
  const std::string broken[] = {
      "",
      "garbage without tabs",
      "0\tNoto Sans\n-5\tNoto Sans\n99999999999\tNoto Sans\n\t\n12x\tSans\n",
      std::string("17920\tNoto\x01Sans\n17920\t\xff\xfe\n"),
      "17920\t" + std::string(5000, 'a') + "\n",
      std::string(200000, '\n'),  // larger than a note may be
  };
  for (const std::string& content : broken) {
    const std::filesystem::path file = folder.Write("font-sets-en.txt", content);
    {
      TextRasteriser text;
      text.KeepFontSetsIn(folder.Path(), "");
      text.SetLanguage("en");
      EXPECT_TRUE(SameLayouts(LayOutSeveralSizes(text), expected));
      EXPECT_EQ(text.FontSetsFile(), file);
    }
    EXPECT_NE(ReadText(file).find("17920\tNoto Sans"), std::string::npos) << ReadText(file);
  }
}

}  // namespace
}  // namespace velvoria::engine

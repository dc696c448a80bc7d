/*
 * Small SVG texts are turned into pixels and compared with expected colours, and unusable input is
 * shown to be turned away. Text goes through FromBytes into a document, and Rasterise stretches
 * that into an image read back with At. The later tests work on temporary folders, where
 * SvgRasteriser looks sprites up by name and remembers hits and failures until Reload. A refusal
 * is an empty optional or a null pointer, with its reason in an error string or on stderr, so a
 * stderr capture has to start before the lookup it watches.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "RenderTestSupport.h"
#include "engine/assets/SvgRasteriser.h"

namespace velvoria::engine {
namespace {

using testing::Near;
using testing::Svg;
using testing::TempDir;

// The halves meet at x = 50 of 100, so a 40 pixel wide image has its seam at column 20. An opacity
// of 0.5 is 127.5 of 255, which is why the green check allows a difference of 1.
const std::string kHalves =
    Svg("<rect x='0' y='0' width='50' height='100' fill='#ff0000'/>"
        "<rect x='50' y='0' width='50' height='100' fill='#00ff00' fill-opacity='0.5'/>");

std::optional<SvgDocument> Parse(const std::string& text) {
  return SvgDocument::FromBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

TEST(RenderSvg, RasterisesAtTheRequestedSizeWithStraightAlpha) {
  std::optional<SvgDocument> doc = Parse(kHalves);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->IntrinsicSize(), Vec2(100.0f, 100.0f));
  std::optional<RasterImage> image = doc->Rasterise(40, 20);  // stretched to a 2:1 box
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 40);
  EXPECT_EQ(image->height, 20);
  EXPECT_EQ(image->At(5, 10), Color::Rgba(0xff0000ff));
  // Column 19 covers x from 47.5 to 50, the last strip of red. Any smoothing across the seam would
  // show here first.
  EXPECT_EQ(image->At(19, 0), Color::Rgba(0xff0000ff));
  // Half-transparent green comes back as full green at half alpha, not as dark green.
  EXPECT_TRUE(Near(image->At(30, 10), Color::Rgba(0x00ff0080), 1)) << testing::ToString(image->At(30, 10));
}

TEST(RenderSvg, AntialiasedEdgesAndTheirSurroundingsKeepTheFillColour) {
  std::optional<SvgDocument> doc = Parse(Svg("<circle cx='50' cy='50' r='30' fill='#3080ff'/>"));
  ASSERT_TRUE(doc);
  // At 33 pixels the radius of 30 becomes 9.9 around a centre of 16.5, so the outline cuts through
  // pixels and leaves many partly covered.
  std::optional<RasterImage> image = doc->Rasterise(33, 33);
  ASSERT_TRUE(image);
  int edge = 0, bled = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      Color c = image->At(x, y);
      // Colour under zero alpha can exist only in straight alpha, since premultiplying by zero
      // would have erased it.
      if (c.a == 0 && (c.r | c.g | c.b) != 0) {
        // A transparent neighbour of the edge carries the edge colour for filtering; where the edge
        // is faint its colour is inexact and weighs nothing anyway.
        int strongest = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) strongest = std::max<int>(strongest, image->At(x + dx, y + dy).a);
        // At alpha 64 one premultiplied step is worth about 255 / 64, or 4 levels, which fits
        // within the tolerance of 6.
        if (strongest >= 64) {
          ++bled;
          EXPECT_TRUE(Near(c.WithAlpha(1.0f), Color::Rgb(0x3080ff), 6)) << testing::ToString(c);
        }
      }
      if (c.a == 0 || c.a == 255) continue;
      ++edge;
      // The fainter the pixel, the fewer premultiplied levels its colour was rounded to, so the
      // permitted error depends on its alpha.
      EXPECT_TRUE(Near(c.WithAlpha(1.0f), Color::Rgb(0x3080ff), testing::UnpremultiplyTolerance(c.a)))
          << testing::ToString(c);
    }
  }
  // Without these counts a blank image would pass, because the checks inside the loop would not
  // run.
  EXPECT_GT(edge, 20);
  EXPECT_GT(bled, 20);
  const Color clearBlack{0, 0, 0, 0};
  EXPECT_EQ(image->At(0, 0), clearBlack) << "far from the art stays clear black";
}

TEST(RenderSvg, ViewBoxOnlyDocumentsUseTheirViewBox) {
  std::optional<SvgDocument> doc = Parse(
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 10'><rect width='10' height='10' "
      "fill='#0000ff'/></svg>");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->IntrinsicSize(), Vec2(20.0f, 10.0f));
  // The 20 by 10 view box is squeezed to half its width, so the blue square fills columns 0 to 4
  // and the rest stays empty.
  std::optional<RasterImage> image = doc->Rasterise(10, 10);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->At(2, 5), Color::Rgba(0x0000ffff));
  EXPECT_EQ(image->At(8, 5).a, 0);
}

TEST(RenderSvg, BadSizesAndBadDocumentsYieldNothing) {
  std::optional<SvgDocument> doc = Parse(kHalves);
  ASSERT_TRUE(doc);
  EXPECT_FALSE(doc->Rasterise(0, 10));
  EXPECT_FALSE(doc->Rasterise(10, -1));
  EXPECT_FALSE(doc->Rasterise(9000, 10));
  std::string error;
  EXPECT_FALSE(SvgDocument::FromBytes({}, &error));
  EXPECT_FALSE(error.empty());
  // Cut off inside a tag, so the start looks like a proper SVG but the XML is not well formed.
  const std::string garbage = "<svg xmlns='http://www.w3.org/2000/svg'><rect";
  EXPECT_FALSE(SvgDocument::FromBytes({reinterpret_cast<const std::uint8_t*>(garbage.data()), garbage.size()},
                                      &error));
}

// Our sprites never carry a document type: one is refused before librsvg parses it, whether harmless
// or declaring entities that expand a thousandfold at every level (whose parse leaked), from bytes or
// from a sprite file, with a reason that says so.
TEST(RenderSvg, ADocumentTypeIsRefusedBeforeParsing) {
  const std::string body =
      "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
      "<text>&e;</text><rect width='10' height='10'/></svg>";
  std::string entities = "<!ENTITY a 'aaaaaaaaaa'>";
  // Each level names the one before it ten times. From a's 10 characters, b expands to 100, c to
  // 1,000, d to 10,000 and e to 100,000, all from the single &e; in the body.
  for (char level = 'b'; level <= 'e'; ++level) {
    entities += std::string("<!ENTITY ") + level + " '";
    // The cast is needed because level - 1 is an int, which cannot be appended to a string as a
    // character.
    for (int i = 0; i < 10; ++i) entities += std::string("&") + char(level - 1) + ";";
    entities += "'>";
  }
  const std::string cases[] = {
      "<?xml version='1.0'?><!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' "
      "'http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd'>" +
          Svg("<rect width='100' height='100'/>"),
      "<?xml version='1.0'?><!DOCTYPE svg [" + entities + "]>" + body,
  };
  TempDir dir;
  SvgRasteriser sprites(dir.Path());
  for (const std::string& text : cases) {
    std::string error;
    EXPECT_FALSE(
        SvgDocument::FromBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, &error));
    EXPECT_EQ(error, "has a document type (<!DOCTYPE), which sprites never carry");
    dir.Write("typed.svg", text);
    EXPECT_FALSE(SvgDocument::FromFile(dir.Path() / "typed.svg", &error));
    EXPECT_EQ(error, "has a document type (<!DOCTYPE), which sprites never carry");
    // The second case reuses the name "typed", whose failure is remembered from the first. Reload
    // makes the lookup read the new file and report again.
    sprites.Reload();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sprites.Find("typed"), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("document type"), std::string::npos);
  }
}

// A pipe or a device in a sprite's place is refused without waiting, naming what it is.
TEST(RenderSvg, ASpriteThatIsNoRegularFileIsRefusedWithoutWaiting) {
  TempDir dir;
  // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
  // plain open would hang the test.
  ASSERT_EQ(::mkfifo((dir.Path() / "pipe.svg").c_str(), 0600), 0);
  // Reading /dev/zero never reaches an end. The link also shows that the target's type is what
  // counts, not the link's own.
  std::filesystem::create_symlink("/dev/zero", dir.Path() / "zero.svg");
  std::string error;
  EXPECT_FALSE(SvgDocument::FromFile(dir.Path() / "pipe.svg", &error));
  EXPECT_EQ(error, "is a named pipe, not a regular file");
  EXPECT_FALSE(SvgDocument::FromFile(dir.Path() / "zero.svg", &error));
  EXPECT_EQ(error, "is a device, not a regular file");
  EXPECT_FALSE(SvgDocument::FromFile(dir.Path() / "none.svg", &error));
  EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

TEST(RenderSvg, FolderLoadsEachNameOnceAndReportsFailuresOnce) {
  TempDir dir;
  dir.Write("good.svg", kHalves);
  dir.Write("damaged.svg", "this is not an svg");
  SvgRasteriser sprites(dir.Path());

  const SvgDocument* good = sprites.Find("good");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(sprites.Find("good"), good) << "parsed once";
  EXPECT_TRUE(sprites.Rasterise("good", 8, 8));

  ::testing::internal::CaptureStderr();
  // Both bad names are looked up repeatedly within one capture, so a failure that was not
  // remembered would be logged more than once.
  EXPECT_EQ(sprites.Find("missing"), nullptr);
  EXPECT_EQ(sprites.Find("missing"), nullptr);
  EXPECT_EQ(sprites.Find("damaged"), nullptr);
  EXPECT_EQ(sprites.Find("damaged"), nullptr);
  EXPECT_FALSE(sprites.Rasterise("missing", 8, 8));
  std::string log = ::testing::internal::GetCapturedStderr();
  // Counts occurrences by resuming one character past each match. The needles include the quotes,
  // so a bare file name such as missing.svg in the log is not counted.
  auto count = [&log](const std::string& needle) {
    std::size_t n = 0;
    for (std::size_t at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("\"missing\""), 1u) << log;
  EXPECT_EQ(count("\"damaged\""), 1u) << log;

  // A file that appears later is found after Reload.
  dir.Write("missing.svg", kHalves);
  // The file exists by now, but the earlier failure still answers for the name.
  EXPECT_EQ(sprites.Find("missing"), nullptr);
  sprites.Reload();
  EXPECT_NE(sprites.Find("missing"), nullptr);
}

TEST(RenderSvg, NamesCannotLeaveTheFolder) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() / "inner");
  dir.Write("outside.svg", kHalves);
  // The root is the inner folder, so "../outside" names a file that really exists and would load.
  // A null result therefore means the name was refused, not that nothing was there.
  SvgRasteriser sprites(dir.Path() / "inner");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(sprites.Find("../outside"), nullptr);
  EXPECT_EQ(sprites.Find(""), nullptr);
  EXPECT_EQ(sprites.Find(".."), nullptr);
  ::testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace velvoria::engine

// The sprite disk cache: a second renderer (the next run) draws from the entries the first stored
// without rasterising, pixel for pixel the same; an entry that is damaged, cut short or of other art is
// ignored, the sprite is rasterised again and the entry rewritten; editing a sprite's file makes a new key.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "../support/PipeTrap.h"
#include "RenderTestSupport.h"
#include "engine/assets/FileRead.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/assets/SpriteDiskCache.h"
#include "engine/assets/SvgRasteriser.h"
#include "engine/render/Renderer.h"

namespace velvoria::engine {
namespace {

using testing::Svg;
using testing::TempDir;

class RenderDiskCache : public ::testing::Test {
 protected:
  void SetUp() override {
    art_.Write("gem.svg",
               Svg("<circle cx='50' cy='50' r='45' fill='#30a0f0' stroke='#ffffff' stroke-width='6'/>"));
    target_ = RenderTarget::CreateOffscreen(100, 100);
    ASSERT_TRUE(target_);
    camera_.orthographicSize = 2.5f;  // 20 px per unit
  }

  // A run's first frame: a new renderer drawing the gem, 60 px wide; its stats.
  Renderer::FrameStats Run(const std::filesystem::path& shipped = {}) {
    Renderer renderer(*target_, art_.Path());
    renderer.SetDiskCache(cache_.Path(), shipped);
    DrawList list;
    DrawCommand c;
    c.shape = SpriteDraw{"gem", {3, 3}};
    list.Add(c);
    target_->Clear(Color::Black());
    renderer.Draw(list, camera_);
    target_->Present();
    return renderer.LastFrame();
  }
  std::vector<Color> Picture() const {
    std::vector<Color> pixels;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) pixels.push_back(target_->ReadPixel(x, y));
    return pixels;
  }
  std::vector<std::filesystem::path> Entries() const {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(cache_.Path())) files.push_back(e.path());
    return files;
  }

  TempDir art_, cache_;
  std::unique_ptr<RenderTarget> target_;
  Camera camera_;
};

TEST_F(RenderDiskCache, TheNextRunDrawsFromTheStoredEntryWithTheSamePixels) {
  const Renderer::FrameStats first = Run();
  EXPECT_EQ(first.spritesRasterised, 1);
  EXPECT_EQ(first.spritesLoaded, 0);
  const std::vector<Color> picture = Picture();
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(Entries()[0]), 40u + 60u * 60u * 4u);

  const Renderer::FrameStats second = Run();
  EXPECT_EQ(second.spritesLoaded, 1) << "read, not rasterised";
  EXPECT_EQ(Picture(), picture);
}

// A frame of sprites the cache lacks rasterises them side by side before drawing (each worker with its
// own SVG parse) and draws exactly what one drawn without a cache does, one sprite after another: the
// same pixels, the same textures made and the same entries stored. Sprites of no texture yet are all
// made in that frame; one drawn again at a new size is left to the frame's budget as before.
TEST_F(RenderDiskCache, AFrameOfNewSpritesIsRasterisedSideBySideAndDrawnAsOneByOne) {
  const char* colours[] = {"#e04040", "#40e040", "#4040e0", "#e0e040", "#40e0e0"};
  for (int i = 0; i < 5; ++i)
    art_.Write("tile" + std::to_string(i) + ".svg",
               Svg(std::string("<rect x='10' y='10' width='80' height='80' rx='20' fill='") + colours[i] +
                   "' stroke='#202020' stroke-width='8'/>"));
  const auto frame = [&](Renderer& renderer, bool panelSmaller) {
    DrawList list;
    for (int i = 0; i < 5; ++i) {
      DrawCommand c;
      c.shape = SpriteDraw{"tile" + std::to_string(i), {1.2f + 0.1f * float(i), 1.0f}};
      c.transform.position = {-1.8f + 0.9f * float(i), 1.2f};
      list.Add(c);
    }
    DrawCommand again;  // the first tile a second time, at its size: one texture for both
    again.shape = SpriteDraw{"tile0", {1.2f, 1.0f}};
    again.transform.position = {0.0f, 0.0f};
    list.Add(again);
    DrawCommand panel;  // a nine-slice panel of the gem
    SpriteDraw sliced{"gem", {4.0f, panelSmaller ? 1.0f : 1.5f}};
    sliced.slice = SpriteSlice{20, 20, 20, 20, panelSmaller ? 0.3f : 0.5f};
    panel.shape = sliced;
    panel.transform.position = {0.0f, -1.5f};
    list.Add(panel);
    renderer.DrawFrame(list, camera_, Color::Black());
    target_->Present();
    return std::make_pair(renderer.LastFrame(), Picture());
  };
  Renderer oneByOne(*target_, art_.Path());  // no cache: nothing is rasterised ahead
  const auto [statsWithout, pictureWithout] = frame(oneByOne, false);
  const auto [statsWithoutAgain, pictureWithoutAgain] = frame(oneByOne, true);
  EXPECT_EQ(statsWithout.spritesRasterised, 6);

  Renderer sideBySide(*target_, art_.Path());
  sideBySide.SetDiskCache(cache_.Path());
  const auto [stats, picture] = frame(sideBySide, false);
  EXPECT_EQ(picture, pictureWithout);
  EXPECT_EQ(stats.spritesRasterised, statsWithout.spritesRasterised);
  EXPECT_EQ(stats.spritesLoaded, 0);
  EXPECT_EQ(Entries().size(), 6u + 1u);  // and the gem's own size, for its borders
  const auto [statsAgain, pictureAgain] = frame(sideBySide, true);
  EXPECT_EQ(pictureAgain, pictureWithoutAgain);
  EXPECT_EQ(statsAgain.spritesRasterised, statsWithoutAgain.spritesRasterised);

  // The next run reads them all.
  Renderer next(*target_, art_.Path());
  next.SetDiskCache(cache_.Path());
  const auto [statsNext, pictureNext] = frame(next, false);
  EXPECT_EQ(pictureNext, pictureWithout);
  EXPECT_EQ(statsNext.spritesLoaded, 6);
}

// A sprite prepared ahead of its first frame at the size it is drawn (read from the cache, or
// rasterised when the cache lacks it) is only copied in that frame, pixel for pixel as it is drawn
// otherwise. A size other than the drawn one or an unknown sprite prepares nothing for it.
TEST_F(RenderDiskCache, APreparedSpriteIsOnlyCopiedInItsFirstFrame) {
  Run();
  const std::vector<Color> picture = Picture();
  struct Row {
    const char* what;
    const char* sprite;
    Vec2 size;
    bool prepared;
    int made;  // textures the first frame still makes
  };
  const Row rows[] = {
      {"read from the cache", "gem", {3, 3}, true, 0},
      {"another size", "gem", {2, 2}, true, 1},
      {"no such sprite", "pebble", {3, 3}, false, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Renderer renderer(*target_, art_.Path());
    renderer.SetDiskCache(cache_.Path());
    EXPECT_EQ(renderer.PrepareSprite(row.sprite, row.size, DrawSpace::World, camera_), row.prepared);
    DrawList list;
    DrawCommand c;
    c.shape = SpriteDraw{"gem", {3, 3}};
    list.Add(c);
    target_->Clear(Color::Black());
    renderer.Draw(list, camera_);
    target_->Present();
    EXPECT_EQ(renderer.LastFrame().spritesRasterised, row.made);
    EXPECT_EQ(Picture(), picture);
  }
  // With no cache at all, the preparation rasterises.
  Renderer fresh(*target_, art_.Path());
  EXPECT_TRUE(fresh.PrepareSprite("gem", {3, 3}, DrawSpace::World, camera_));
  DrawList list;
  DrawCommand c;
  c.shape = SpriteDraw{"gem", {3, 3}};
  list.Add(c);
  target_->Clear(Color::Black());
  fresh.Draw(list, camera_);
  EXPECT_EQ(fresh.LastFrame().spritesRasterised, 0);
  EXPECT_EQ(fresh.LastFrame().spritesParsed, 0) << "parsed by the preparation";
  EXPECT_EQ(Picture(), picture);
}

// A nine-slice needs the sprite's own size as well as its pixels; the next run finds both in the cache
// and parses no SVG, drawing the same picture and sizing boxes the same.
TEST_F(RenderDiskCache, TheNextRunDrawsANineSliceAndSizesItsBoxWithoutParsing) {
  art_.Write("panel.svg",
             "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
             "<rect width='40' height='20' rx='6' fill='#f0c040'/>"
             "<rect x='6' y='6' width='28' height='8' fill='#203060'/></svg>");
  auto run = [&](std::optional<Vec2>& size) {
    Renderer renderer(*target_, art_.Path());
    renderer.SetDiskCache(cache_.Path());
    DrawList list;
    DrawCommand c;
    c.shape =
        SpriteDraw{"panel", {4, 2}, {0.5f, 0.5f}, Color::White(), false, SpriteSlice{6, 6, 6, 6, 0.05f}};
    list.Add(c);
    target_->Clear(Color::Black());
    renderer.Draw(list, camera_);
    target_->Present();
    size = renderer.SpriteSize("panel");  // counted with the frame it follows
    return renderer.LastFrame();
  };
  std::optional<Vec2> firstSize, secondSize;
  const Renderer::FrameStats first = run(firstSize);
  EXPECT_EQ(first.spritesParsed, 1);
  const std::vector<Color> picture = Picture();
  const Renderer::FrameStats second = run(secondSize);
  EXPECT_EQ(second.spritesParsed, 0) << "its size and pixels from the cache";
  EXPECT_EQ(second.spritesLoaded, second.spritesRasterised) << "every texture read, none rasterised";
  EXPECT_EQ(Picture(), picture);
  ASSERT_TRUE(firstSize && secondSize);
  EXPECT_EQ(*secondSize, *firstSize);
  EXPECT_EQ(*firstSize, (Vec2{40, 20}));
}

// Entries made with the build: read when the player's cache lacks them, never written to; a damaged one
// is passed over, the sprite rasterised into the player's own cache.
TEST_F(RenderDiskCache, ShippedEntriesAreReadButNeverWritten) {
  Run();
  const std::vector<Color> picture = Picture();
  ASSERT_EQ(Entries().size(), 1u);
  TempDir shipped;
  const std::filesystem::path made = shipped.Path() / Entries()[0].filename();
  std::filesystem::rename(Entries()[0], made);

  const Renderer::FrameStats fromShipped = Run(shipped.Path());
  EXPECT_EQ(fromShipped.spritesLoaded, 1);
  EXPECT_EQ(Picture(), picture);
  EXPECT_TRUE(Entries().empty()) << "nothing copied into the player's cache";

  std::filesystem::resize_file(made, std::filesystem::file_size(made) - 7);
  const auto damagedSize = std::filesystem::file_size(made);
  const Renderer::FrameStats rebuilt = Run(shipped.Path());
  EXPECT_EQ(rebuilt.spritesLoaded, 0);
  EXPECT_EQ(rebuilt.spritesRasterised, 1);
  EXPECT_EQ(Picture(), picture);
  EXPECT_EQ(Entries().size(), 1u) << "rasterised into the player's cache";
  EXPECT_EQ(std::filesystem::file_size(made), damagedSize) << "the shipped entry is left alone";
}

// A named pipe in place of an entry, in the player's cache or among the shipped ones, held the first
// frame for ever. Neither is opened: the sprite is rasterised, and the player's entry is written anew
// as a regular file in the pipe's place (the shipped folder is left alone).
TEST_F(RenderDiskCache, APipeInPlaceOfAnEntryIsPassedOverNotWaitedOn) {
  Run();
  const std::vector<Color> picture = Picture();
  ASSERT_EQ(Entries().size(), 1u);
  const std::filesystem::path entry = Entries()[0];
  TempDir shipped;
  {
    velvoria::test_support::PipeTrap own(entry), theirs(shipped.Path() / entry.filename());
    ASSERT_TRUE(own.Made() && theirs.Made());
    const Renderer::FrameStats frame = Run(shipped.Path());
    EXPECT_EQ(own.Opened() + theirs.Opened(), 0) << "no pipe is opened";
    EXPECT_EQ(frame.spritesLoaded, 0);
    EXPECT_EQ(frame.spritesRasterised, 1);
    EXPECT_EQ(Picture(), picture);
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(entry)) << "the entry is written again";
  EXPECT_EQ(Run().spritesLoaded, 1) << "and read by the next run";
}

// The logo this build ships is the game's own rasterisation of today's logo.svg, at every size made
// (an edited logo gets a new key: a build that did not make it again fails here).
TEST(ShippedSprites, TheLogoIsTheRasteriserOwnPictureAtEverySize) {
  const std::filesystem::path file = ResourceLoader::ShippedDataRoot() / "sprites" / "logo.svg";
  const auto bytes = ReadWholeFile(file);
  ASSERT_TRUE(bytes.has_value());
  const auto document = SvgDocument::FromBytes(*bytes);
  ASSERT_TRUE(document.has_value());
  const SpriteDiskCache shipped({}, SpriteDiskCache::ShippedFolder());
  const std::uint64_t key = SpriteDiskCache::ContentKey(*bytes);
  EXPECT_EQ(shipped.LoadSize(key), document->IntrinsicSize());
  for (auto [width, height] : {std::pair{480, 300}, {540, 338}, {720, 450}, {960, 600}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const std::optional<RasterImage> entry = shipped.Load(key, width, height, Color::White());
    ASSERT_TRUE(entry.has_value()) << "not made by the build in " << SpriteDiskCache::ShippedFolder();
    const std::optional<RasterImage> drawn = document->Rasterise(width, height);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_TRUE(entry->pixels == drawn->pixels);
  }
}

TEST_F(RenderDiskCache, ADamagedEntryIsIgnoredAndRebuilt) {
  Run();
  const std::vector<Color> picture = Picture();
  ASSERT_EQ(Entries().size(), 1u);
  const std::filesystem::path entry = Entries()[0];
  const auto size = std::filesystem::file_size(entry);

  struct Damage {
    const char* what;
    std::function<void()> apply;
  };
  const Damage damages[] = {
      {"one pixel changed",
       [&] {
         std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(40 + 4 * (30 * 60 + 30));
         f.put('\x7f');
       }},
      {"cut short", [&] { std::filesystem::resize_file(entry, size - 7); }},
      {"longer than it says", [&] { std::ofstream(entry, std::ios::app | std::ios::binary) << "more"; }},
      {"another header",
       [&] {
         std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(16);
         f.put('\x3b');  // the width
       }},
      {"empty", [&] { std::ofstream(entry, std::ios::trunc | std::ios::binary); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    damage.apply();
    const Renderer::FrameStats stats = Run();
    EXPECT_EQ(stats.spritesLoaded, 0) << "the damaged entry is not used";
    EXPECT_EQ(stats.spritesRasterised, 1);
    EXPECT_EQ(Picture(), picture);
    EXPECT_EQ(std::filesystem::file_size(entry), size) << "rewritten whole";
    EXPECT_EQ(Run().spritesLoaded, 1) << "and read back the next time";
  }
}

TEST_F(RenderDiskCache, EditedArtGetsAnEntryOfItsOwn) {
  Run();
  art_.Write("gem.svg", Svg("<rect x='10' y='10' width='80' height='80' fill='#f03030'/>"));
  const Renderer::FrameStats stats = Run();
  EXPECT_EQ(stats.spritesLoaded, 0);
  EXPECT_EQ(target_->ReadPixel(50, 50), Color::Rgb(0xf03030));
  EXPECT_EQ(Entries().size(), 2u);
}

TEST_F(RenderDiskCache, EntriesAreKeyedBySizeAndTint) {
  const SpriteDiskCache cache(cache_.Path());
  RasterImage image{2, 1, {0xff102030u, 0x80405060u}};
  ASSERT_TRUE(cache.Store(7, Color::White(), image));
  EXPECT_TRUE(cache.Load(7, 2, 1, Color::White()));
  EXPECT_FALSE(cache.Load(8, 2, 1, Color::White())) << "other contents";
  EXPECT_FALSE(cache.Load(7, 1, 2, Color::White())) << "another size";
  EXPECT_FALSE(cache.Load(7, 2, 1, Color::Rgb(0xff0000))) << "another tint";
  EXPECT_EQ(cache.Load(7, 2, 1, Color::White())->pixels, image.pixels);
  EXPECT_FALSE(SpriteDiskCache().Store(7, Color::White(), image)) << "no folder, no cache";
}

// Under the most permissive umask the cache's folders are 0700 and its entries 0600, so no other local
// user can plant the pictures the game draws.
TEST(SpriteDiskCacheFiles, ThePlayersCacheIsPrivate) {
  const TempDir root;
  const mode_t saved = ::umask(0);
  const SpriteDiskCache cache(root.Path() / "velvoria" / "sprites");
  const bool stored = cache.Store(7, Color::White(), RasterImage{2, 1, {0xff102030u, 0x80405060u}});
  ::umask(saved);
  ASSERT_TRUE(stored);
  auto mode = [](const std::filesystem::path& p) {
    return unsigned(std::filesystem::status(p).permissions());
  };
  EXPECT_EQ(mode(root.Path() / "velvoria"), 0700u);
  EXPECT_EQ(mode(root.Path() / "velvoria" / "sprites"), 0700u);
  std::vector<std::filesystem::path> entries(
      std::filesystem::directory_iterator(root.Path() / "velvoria" / "sprites"),
      std::filesystem::directory_iterator());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(mode(entries[0]), 0600u);
}

}  // namespace
}  // namespace velvoria::engine

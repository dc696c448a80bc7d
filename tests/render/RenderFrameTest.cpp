// Whole frames through Renderer::DrawFrame: only what changed is redrawn, and the picture is the one a
// full redraw would make; an unchanged frame draws nothing and leaves the picture; baked tints and
// rotations look like the copies SDL modulates and rotates every frame, and are made anew when the tint
// or the angle changes.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Renderer.h"

namespace velvoria::engine {
namespace {

using testing::Svg;
using testing::TempDir;

const Color kBackground = Color::Rgb(0x101010);
constexpr int kSide = 200;

// Two offscreen pictures of 200 x 200 with 20 pixels per unit, each with its own renderer: `a` draws
// frames as the game does, `b` draws the same frames whole for comparison.
class RenderFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("ring.svg", Svg("<circle cx='50' cy='50' r='40' fill='#e0c040' stroke='#ffffff' "
                               "stroke-width='8' fill-opacity='0.7'/>"));
    dir_.Write("halves.svg", Svg("<rect width='50' height='100' fill='#ff0000'/>"
                                 "<rect x='50' width='50' height='100' fill='#00ff00' opacity='0.6'/>"));
    for (auto* side : {&a_, &b_}) {
      side->target = RenderTarget::CreateOffscreen(kSide, kSide);
      ASSERT_TRUE(side->target);
      side->renderer = std::make_unique<Renderer>(*side->target, dir_.Path());
    }
    camera_.orthographicSize = 5.0f;
  }

  struct Side {
    std::unique_ptr<RenderTarget> target;
    std::unique_ptr<Renderer> renderer;
  };

  static DrawCommand Sprite(const char* name, Vec2 at, float size, Color tint, float rotation, int order) {
    DrawCommand c;
    c.order = order;
    c.transform.position = at;
    c.transform.rotation = rotation;
    c.shape = SpriteDraw{name, {size, size}, {0.5f, 0.5f}, tint};
    return c;
  }

  // A board-like scene: a backdrop, tinted and turned sprites, a clipped sprite, a line and a text.
  std::vector<DrawCommand> Scene(Vec2 moving) const {
    std::vector<DrawCommand> s;
    DrawCommand back;
    back.layer = -10;
    back.shape = PolygonDraw{{{-20, -20}, {20, -20}, {20, 20}, {-20, 20}}, Color::Rgb(0x232448)};
    s.push_back(back);
    for (int i = 0; i < 4; ++i)
      s.push_back(Sprite("ring", {-3.0f + 2.0f * i, 2.0f}, 2.2f, Color::Rgb(0x80c0ff), 0.0f, 0));
    for (int i = 0; i < 3; ++i)
      s.push_back(Sprite("halves", {-2.0f + 2.0f * i, -1.0f}, 2.0f, Color::White(), 60.0f * (i + 1), 1));
    DrawCommand clipped = Sprite("ring", {3.0f, -3.0f}, 3.0f, Color::White(), 0.0f, 2);
    clipped.clip = ClipBox{{2.0f, -4.5f}, {4.5f, -2.5f}};
    s.push_back(clipped);
    DrawCommand line;
    line.order = 3;
    line.shape = LineDraw{{{-4, -4}, {0, -3}, {4, -4}}, {Color::Rgb(0xff4080)}, 0.3f};
    s.push_back(line);
    DrawCommand text;
    text.order = 4;
    text.transform.position = {0, 4};
    text.shape = TextDraw{"Frame", false, "", 1.2f};
    s.push_back(text);
    s.push_back(Sprite("ring", moving, 1.8f, Color::Rgb(0xffa0a0), 0.0f, 5));
    return s;
  }

  static DrawList ListOf(std::vector<DrawCommand> commands) {
    DrawList list;
    for (DrawCommand& c : commands) list.Add(std::move(c));
    list.Sort();
    return list;
  }

  // Draws `list` on `a` until a frame finds nothing to do: sprites first drawn from a stand-in texture (a
  // few new sizes per frame are rasterised) are redrawn once their own size is made.
  void Settle(const DrawList& list) { Settle(list, camera_, kBackground); }
  void Settle(const DrawList& list, const Camera& camera, Color background) {
    for (int i = 0; i < 8; ++i)
      if (a_.renderer->DrawFrame(list, camera, background) == Renderer::FrameOutcome::Unchanged) return;
    ADD_FAILURE() << "the frame never settled";
  }

  // The largest difference of any colour channel between the two pictures.
  int MaxDifference() const {
    int worst = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const Color p = a_.target->ReadPixel(x, y), q = b_.target->ReadPixel(x, y);
        worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      }
    return worst;
  }

  TempDir dir_;
  Side a_, b_;
  Camera camera_;
};

TEST_F(RenderFrame, AChangedFrameRedrawsOnlyWhereItChangedWithTheSamePixelsAsAFullRedraw) {
  const Vec2 path[] = {{-3, -3}, {-2.6f, -2.2f}, {-1.5f, -1.0f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {3.0f, -3.2f}};
  for (std::size_t i = 0; i < std::size(path); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    const DrawList list = ListOf(Scene(path[i]));
    const Renderer::FrameOutcome outcome = a_.renderer->DrawFrame(list, camera_, kBackground);
    a_.target->Present();
    b_.renderer->InvalidateFrame();
    EXPECT_EQ(b_.renderer->DrawFrame(list, camera_, kBackground), Renderer::FrameOutcome::Full);
    b_.target->Present();
    if (i == 0) {
      EXPECT_EQ(outcome, Renderer::FrameOutcome::Full) << "nothing to keep yet";
    } else if (path[i] == path[i - 1]) {
      EXPECT_EQ(outcome, Renderer::FrameOutcome::Unchanged);
      EXPECT_TRUE(a_.renderer->LastFrame().unchanged);
      EXPECT_EQ(a_.renderer->LastFrame().drawn, 0);
    } else {
      EXPECT_EQ(outcome, Renderer::FrameOutcome::Partial) << "only a small sprite moved";
      EXPECT_LT(a_.renderer->LastFrame().redrawnPixels, kSide * kSide / 3);
      EXPECT_GT(a_.renderer->LastFrame().redrawnPixels, 0);
    }
    // Baked tints blend by SDL's fast rule where a copy modulated each frame takes its exact one.
    EXPECT_LE(MaxDifference(), 2);
  }
}

TEST_F(RenderFrame, AnUnchangedFrameKeepsThePictureAndAScreenshotStillShowsIt) {
  const DrawList list = ListOf(Scene({0, 0}));
  Settle(list);
  const Color before = a_.target->ReadPixel(100, 100);
  ASSERT_NE(before, kBackground);
  EXPECT_EQ(a_.renderer->DrawFrame(list, camera_, kBackground), Renderer::FrameOutcome::Unchanged);
  a_.target->Present();
  EXPECT_EQ(a_.target->ReadPixel(100, 100), before);
  const std::filesystem::path shot = dir_.Path() / "shot.png";
  ASSERT_TRUE(a_.target->SavePng(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 100u);
}

TEST_F(RenderFrame, SizeCameraBackgroundAndLanguageChangesRedrawEverything) {
  const DrawList list = ListOf(Scene({0, 0}));
  Settle(list);
  Camera moved = camera_;
  moved.position = {0.25f, 0};
  EXPECT_EQ(a_.renderer->DrawFrame(list, moved, kBackground), Renderer::FrameOutcome::Full) << "camera";
  EXPECT_EQ(a_.renderer->DrawFrame(list, moved, Color::Rgb(0x202020)), Renderer::FrameOutcome::Full)
      << "background";
  a_.renderer->SetLanguage("ja");
  EXPECT_EQ(a_.renderer->DrawFrame(list, moved, Color::Rgb(0x202020)), Renderer::FrameOutcome::Full)
      << "language";
  ASSERT_TRUE(a_.target->ResizeOffscreen(120, 160));
  EXPECT_EQ(a_.renderer->DrawFrame(list, moved, Color::Rgb(0x202020)), Renderer::FrameOutcome::Full)
      << "size";
  Settle(list, moved, Color::Rgb(0x202020));
}

TEST_F(RenderFrame, ASpriteDrawnFromAStandInTextureIsRedrawnWhenItsOwnSizeIsMade) {
  a_.renderer->DrawFrame(ListOf({Sprite("ring", {0, 0}, 2.0f, Color::White(), 0.0f, 0)}), camera_,
                         kBackground);
  a_.renderer->SetRasteriseBudget(0);
  const DrawList grown = ListOf({Sprite("ring", {0, 0}, 3.0f, Color::White(), 0.0f, 0)});
  a_.renderer->DrawFrame(grown, camera_, kBackground);
  EXPECT_EQ(a_.renderer->LastFrame().spritesRasterised, 0) << "drawn scaled from the 40 px texture";
  a_.renderer->SetRasteriseBudget(2);
  EXPECT_EQ(a_.renderer->DrawFrame(grown, camera_, kBackground), Renderer::FrameOutcome::Partial)
      << "the same list, but the stand-in must give way";
  EXPECT_EQ(a_.renderer->LastFrame().spritesRasterised, 1);
  EXPECT_EQ(a_.renderer->DrawFrame(grown, camera_, kBackground), Renderer::FrameOutcome::Unchanged);
  b_.renderer->DrawFrame(grown, camera_, kBackground);
  EXPECT_EQ(MaxDifference(), 0);
}

TEST_F(RenderFrame, TintsAndAnglesDrawnAgainAreBakedOnceAndRemadeWhenTheyChange) {
  auto frame = [&](Color tint, float rotation) {
    a_.target->Clear(kBackground);
    a_.renderer->Draw(ListOf({Sprite("halves", {0, 0}, 4.0f, tint, rotation, 0)}), camera_);
    a_.target->Present();
  };
  frame(Color::Rgb(0x8080ff), 0.0f);
  EXPECT_EQ(a_.renderer->PreparedCopyCount(), 0u) << "a first use is modulated as it is drawn";
  const Color modulated = a_.target->ReadPixel(80, 100);
  frame(Color::Rgb(0x8080ff), 0.0f);
  EXPECT_EQ(a_.renderer->LastFrame().prepared, 1);
  EXPECT_TRUE(testing::Near(a_.target->ReadPixel(80, 100), modulated, 1));
  frame(Color::Rgb(0x8080ff), 0.0f);
  EXPECT_EQ(a_.renderer->LastFrame().prepared, 0) << "made once";
  EXPECT_EQ(a_.renderer->PreparedCopyCount(), 1u);

  frame(Color::Rgb(0xff8080), 0.0f);
  frame(Color::Rgb(0xff8080), 0.0f);
  EXPECT_EQ(a_.renderer->LastFrame().prepared, 1) << "a new tint is a copy of its own";
  EXPECT_TRUE(testing::Near(a_.target->ReadPixel(80, 100), Color{0xff, 0, 0, 0xff}, 1))
      << testing::ToString(a_.target->ReadPixel(80, 100));

  // A quarter turn: the red half goes to the bottom. The baked turn matches SDL's own.
  frame(Color::White(), 90.0f);
  const Color top = a_.target->ReadPixel(100, 80), bottom = a_.target->ReadPixel(100, 120);
  frame(Color::White(), 90.0f);
  EXPECT_EQ(a_.renderer->LastFrame().prepared, 1);
  EXPECT_EQ(a_.target->ReadPixel(100, 80), top);
  EXPECT_EQ(a_.target->ReadPixel(100, 120), bottom);
  EXPECT_EQ(bottom, Color::Rgb(0xff0000));
  frame(Color::White(), 45.0f);
  EXPECT_EQ(a_.renderer->LastFrame().prepared, 0) << "an angle seen once is turned as it is drawn";

  a_.renderer->ClearCaches();
  EXPECT_EQ(a_.renderer->PreparedCopyCount(), 0u);
}

// A panel drawn in nine pieces (corners as they are, edges and centre stretched) is baked at its size
// when drawn again: one plain copy, looking as its pieces did, tinted or not.
TEST_F(RenderFrame, ANineSlicedPanelDrawnAgainIsBakedWholeAndLooksAsItsPieces) {
  dir_.Write("panel.svg",
             Svg("<rect x='2' y='2' width='96' height='96' rx='20' fill='#3050a0' "
                 "stroke='#f0e0a0' stroke-width='6'/><circle cx='50' cy='50' r='6' fill='#fff'/>"));
  for (Color tint : {Color::White(), Color{0xc0, 0xff, 0x80, 0xe0}}) {
    SCOPED_TRACE(testing::ToString(tint));
    DrawCommand panel;
    panel.transform.position = {0.3f, -0.2f};
    SpriteDraw draw{"panel", {7.0f, 4.5f}, {0.5f, 0.5f}, tint};
    draw.slice = SpriteSlice{30, 30, 30, 30, 0.02f};
    panel.shape = draw;
    const DrawList list = ListOf({panel});
    for (Side* side : {&a_, &b_}) {
      side->target->Clear(kBackground);
      side->renderer->Draw(list, camera_);
      side->target->Present();
    }
    EXPECT_EQ(a_.renderer->LastFrame().prepared, 0) << "a first use is drawn in pieces";
    a_.target->Clear(kBackground);
    a_.renderer->Draw(list, camera_);
    a_.target->Present();
    EXPECT_EQ(a_.renderer->LastFrame().prepared, 1);
    EXPECT_LE(MaxDifference(), 1);
  }
}

TEST_F(RenderFrame, TextsOffTheTargetAreDrawnOnlyAsTheyComeOnWithThePixelsOfADrawOfAll) {
  // A column of outlined numbers, as on a long map, most of it below the picture.
  constexpr int kNumbers = 40;
  std::vector<DrawCommand> s;
  DrawCommand back;
  back.layer = -10;
  back.shape = PolygonDraw{{{-200, -200}, {200, -200}, {200, 200}, {-200, 200}}, Color::Rgb(0x232448)};
  s.push_back(back);
  for (int i = 0; i < kNumbers; ++i) {
    DrawCommand number;
    number.order = i;
    number.transform.position = {-2.0f + float(i % 3) * 2.0f, 4.0f - 1.5f * float(i)};
    TextDraw text{std::to_string(i + 1), false, "", 1.0f};
    text.outline = Color::Rgb(0x402010);
    text.outlineWidth = 0.08f;
    number.shape = text;
    s.push_back(number);
  }
  const DrawList list = ListOf(s);
  ASSERT_EQ(a_.renderer->DrawFrame(list, camera_, kBackground), Renderer::FrameOutcome::Full);
  const int first = a_.renderer->LastFrame().textsRasterised;
  EXPECT_GT(first, 0);
  EXPECT_LT(first, kNumbers / 2) << "the numbers below the picture wait until they come near";
  int rasterised = first;
  Camera camera = camera_;
  for (int step = 0; step <= 36; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    camera.position.y = -1.7f * float(step);
    a_.renderer->DrawFrame(list, camera, kBackground);
    rasterised += a_.renderer->LastFrame().textsRasterised;
    a_.target->Present();
    b_.renderer->Draw(list, camera);
    b_.target->Present();
    ASSERT_EQ(MaxDifference(), 0);
  }
  EXPECT_EQ(rasterised, kNumbers) << "each number is drawn once, as it first shows";
}

}  // namespace
}  // namespace velvoria::engine

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Renderer.h"

namespace velvoria::engine {
namespace {

using testing::Near;
using testing::Svg;
using testing::TempDir;

const Color kBackground = Color::Rgb(0x101010);

// A 200 x 200 offscreen picture with a camera of 20 pixels per unit: world (0,0) is pixel (100,100),
// world (x, y) is pixel (100 + 20x, 100 - 20y).
class RenderRenderer : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("blue.svg", Svg("<rect width='100' height='100' fill='#0000ff'/>"));
    dir_.Write("white.svg", Svg("<rect width='100' height='100' fill='#ffffff'/>"));
    // Red on the left and green on the right make a flip or a turn visible in two pixels.
    dir_.Write("halves.svg", Svg("<rect width='50' height='100' fill='#ff0000'/>"
                                 "<rect x='50' width='50' height='100' fill='#00ff00'/>"));
    // A cut-off tag, so the file exists but cannot be parsed.
    dir_.Write("damaged.svg", "<svg");
    target_ = RenderTarget::CreateOffscreen(200, 200);
    // The renderer is built on a reference to the target, so setup stops here if there is none; a
    // fatal failure in SetUp also skips the test body.
    ASSERT_TRUE(target_);
    renderer_ = std::make_unique<Renderer>(*target_, dir_.Path());
    // Half the visible height in units: 10 units over 200 pixels give the 20 pixels per unit used
    // throughout.
    camera_.orthographicSize = 5.0f;
  }

  // Takes any of the shape types, since each converts to the command's variant. What is not set
  // here keeps its default, and tests change it afterwards on the returned command.
  static DrawCommand At(Vec2 position, decltype(DrawCommand::shape) shape, int order = 0) {
    DrawCommand command;
    command.order = order;
    command.transform.position = position;
    command.shape = std::move(shape);
    return command;
  }
  // The corners are relative to the centre, which goes into the transform. The side is twice
  // `half`: a half of 1 gives a square of 40 x 40 pixels.
  static DrawCommand Square(Vec2 centre, float half, Color color, int order = 0) {
    return At(centre, PolygonDraw{{{-half, -half}, {half, -half}, {half, half}, {-half, half}}, color},
              order);
  }

  // Takes the commands by value, so a test can keep its own, change them and draw them again.
  // Sorting has to come before Draw, because the stacking tests pass commands in the wrong order
  // on purpose; clearing first keeps the previous frame out of the pixels.
  void Frame(std::vector<DrawCommand> commands) {
    DrawList list;
    for (DrawCommand& c : commands) list.Add(std::move(c));
    list.Sort();
    target_->Clear(kBackground);
    renderer_->Draw(list, camera_);
    target_->Present();
  }
  Color Pixel(int x, int y) const { return target_->ReadPixel(x, y); }
  // Pixels in a rectangle brighter than `level` in every channel.
  int Bright(int x0, int y0, int x1, int y1, int level = 200) const {
    // The right and bottom limits are exclusive, so a fully white area counts exactly width times
    // height. The background's 16 per channel stays far below the default level.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Color c = Pixel(x, y);
        if (c.r > level && c.g > level && c.b > level) ++n;
      }
    return n;
  }

  // Members are destroyed in reverse order, so the renderer goes before the target it refers to,
  // and the directory outlives both.
  TempDir dir_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<Renderer> renderer_;
  Camera camera_;
};

TEST_F(RenderRenderer, SceneOfPolygonSpriteAndTextHasTheExpectedPixels) {
  TextDraw text;
  text.text = "HHH";
  text.size = 2.0f;  // 40 px
  text.color = Color::White();
  DrawCommand hud;
  hud.space = DrawSpace::Interface;
  // The canvas is 112.5 px wide here, from x = 43.75; this square covers its top-left 200 units.
  hud.transform.position = {-440.0f, 860.0f};
  hud.shape = PolygonDraw{{{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, Color::Rgb(0x00ff00)};
  Frame({Square({-3, 3}, 1, Color::Rgb(0xff0000)), At({3, 3}, SpriteDraw{"blue", {2, 2}}),
         At({0, -3}, std::move(text)), hud});

  EXPECT_EQ(Pixel(40, 40), Color::Rgb(0xff0000));   // polygon centre
  // The square spans pixels 20 to 60 both ways, so this is two pixels in from its top-left corner.
  EXPECT_EQ(Pixel(22, 22), Color::Rgb(0xff0000));   // just inside its corner
  EXPECT_EQ(Pixel(160, 40), Color::Rgb(0x0000ff));  // sprite centre
  EXPECT_EQ(Pixel(141, 21), Color::Rgb(0x0000ff));
  // The sprite is 2 units wide around x = 160, so its left edge is at pixel 140.
  EXPECT_EQ(Pixel(138, 40), kBackground);          // left of the sprite's box
  // One canvas unit is 200 / 1920 of a pixel here, so the 200-unit square is about 20.8 pixels
  // wide and covers x from 43.75 to 64.6 and y from 0 to 20.8.
  EXPECT_EQ(Pixel(54, 10), Color::Rgb(0x00ff00));  // interface square
  EXPECT_EQ(Pixel(40, 10), kBackground);           // in the letterbox bar beside the canvas
  EXPECT_EQ(Pixel(100, 100), kBackground);
  // A size of 2 units gives a 40 pixel line centred on row 160. Antialiased edges fall below the
  // level, so the count is only a lower bound.
  EXPECT_GT(Bright(40, 140, 160, 180), 150) << "the text's ink lies around (100, 160)";
  EXPECT_EQ(Bright(0, 100, 200, 130) + Bright(0, 190, 200, 200), 0) << "and nowhere else";
  EXPECT_EQ(renderer_->LastFrame().commands, 4);
  EXPECT_EQ(renderer_->LastFrame().drawn, 4);
}

TEST_F(RenderRenderer, AClipBoxHidesWhatLiesOutsideIt) {
  // A white square from (-2,-2) to (2,2) clipped to y below 0: only its lower half shows; a box that
  // covers no pixel hides the whole command, and the next command is drawn whole again.
  DrawCommand clipped = Square({0, 0}, 2.0f, Color::White());
  clipped.clip = ClipBox{{-100, -100}, {100, 0}};
  DrawCommand hidden = Square({-3, 3}, 0.5f, Color::White());
  // Both corners are the same point, so the box has no area.
  hidden.clip = ClipBox{{0, 0}, {0, 0}};
  Frame({clipped, hidden, Square({3, 3}, 0.5f, Color::White())});
  // World y below 0 means rows 100 and down: 80 columns by 40 rows remain. The counts can be exact
  // because the edges fall on whole pixels.
  EXPECT_EQ(Bright(60, 100, 140, 140), 80 * 40);
  EXPECT_EQ(Bright(60, 60, 140, 100), 0);
  EXPECT_EQ(Bright(30, 30, 50, 50), 0);
  EXPECT_EQ(Bright(150, 30, 170, 50), 20 * 20);
}

TEST_F(RenderRenderer, LaterOrderDrawsOnTop) {
  // The blue square is passed first but has the higher order, so it must win through sorting and
  // not through its place in the list.
  Frame({Square({0, 0}, 2, Color::Rgb(0x0000ff), 5), Square({0, 0}, 2, Color::Rgb(0xff0000), 1)});
  EXPECT_EQ(Pixel(100, 100), Color::Rgb(0x0000ff));
  // An order of -10 is below the blue square's 5, so only the space can put this one on top. Its
  // half size of 100 canvas units is about 10 pixels, enough to cover the centre.
  DrawCommand interface = Square({0, 0}, 100, Color::Rgb(0x00ff00), -10);
  interface.space = DrawSpace::Interface;
  Frame({Square({0, 0}, 2, Color::Rgb(0x0000ff), 5), interface});
  EXPECT_EQ(Pixel(100, 100), Color::Rgb(0x00ff00)) << "the interface draws over the world";
}

TEST_F(RenderRenderer, RepeatedFramesReuseTheirTextures) {
  TextDraw text;
  text.text = "Score 100";
  text.size = 1.0f;
  // Draws the same sprite at two places and one text. Position is no part of what identifies a
  // texture, so just the text's colour varies between calls.
  auto frame = [&](Color colour) {
    TextDraw t = text;
    t.color = colour;
    Frame({At({0, 0}, SpriteDraw{"blue", {2, 2}}), At({0, 2}, SpriteDraw{"blue", {2, 2}}), At({0, -3}, t)});
  };
  frame(Color::White());
  EXPECT_EQ(renderer_->LastFrame().spritesRasterised, 1) << "one texture for both copies";
  EXPECT_EQ(renderer_->LastFrame().textsRasterised, 1);
  frame(Color::White());
  EXPECT_EQ(renderer_->LastFrame().spritesRasterised, 0);
  EXPECT_EQ(renderer_->LastFrame().textsRasterised, 0);
  frame(Color::White().WithAlpha(0.5f));
  EXPECT_EQ(renderer_->LastFrame().textsRasterised, 0) << "fading only changes the alpha";
  frame(Color::Rgb(0xff0000));
  EXPECT_EQ(renderer_->LastFrame().textsRasterised, 1) << "a new colour is a new texture";
  EXPECT_EQ(renderer_->SpriteTextureCount(), 1u);
  // The white text's texture is kept beside the red one, so going back to white needs no new work.
  EXPECT_EQ(renderer_->TextTextureCount(), 2u);
}

TEST_F(RenderRenderer, MissingAndDamagedSpritesDrawNothingAndAreReportedOnce) {
  ::testing::internal::CaptureStderr();
  // Several frames are needed to tell a report made once from one made per frame; the counter, in
  // contrast, has to show 3 in every frame.
  for (int i = 0; i < 3; ++i) {
    Frame({At({0, 0}, SpriteDraw{"no_such_sprite", {4, 4}}), At({0, 0}, SpriteDraw{"damaged", {4, 4}}),
           At({0, 0}, SpriteDraw{"", {4, 4}})});
    EXPECT_EQ(renderer_->LastFrame().missingSprites, 3);
    EXPECT_EQ(renderer_->LastFrame().drawn, 0);
  }
  std::string log = ::testing::internal::GetCapturedStderr();
  // Equal first and last positions mean the name occurs at most once; the next check makes sure it
  // occurs at all.
  EXPECT_EQ(log.find("no_such_sprite"), log.rfind("no_such_sprite")) << log;
  EXPECT_NE(log.find("no_such_sprite"), std::string::npos) << log;
  // The quotes tie the search to the sprite's name, not to the same word elsewhere in a message.
  EXPECT_EQ(log.find("\"damaged\""), log.rfind("\"damaged\"")) << log;
  EXPECT_EQ(Pixel(100, 100), kBackground);
  // A sprite that cannot be found has no size at all, which callers can tell from a real one; a
  // readable sprite reports the size of its picture.
  EXPECT_FALSE(renderer_->SpriteSize("no_such_sprite"));
  EXPECT_EQ(renderer_->SpriteSize("halves"), Vec2(100.0f, 100.0f));
}

TEST_F(RenderRenderer, SpritesFlipRotateAndPivot) {
  // One row of the table: how the sprite is placed, and the pixels where its red half, its green
  // half and the bare background should appear.
  struct Case {
    const char* what;
    Vec2 scale;
    float rotation;
    Vec2 pivot;
    Vec2 redAt, greenAt, clearAt;  // pixels
  };
  // The sprite is 4 units or 80 pixels wide, so about its centre it spans 60 to 140 with red left
  // of 100. Turns run counter-clockwise: at 90 degrees the left half points down, which puts red
  // at (100, 125). With the pivot at its bottom-left corner the sprite spans x from 100 to 180 and
  // y from 20 to 100, and mirroring there moves it to x from 20 to 100 with red still next to the
  // pivot.
  const Case cases[] = {
      {"plain", {1, 1}, 0, {0.5f, 0.5f}, {75, 100}, {125, 100}, {50, 100}},
      {"mirrored", {-1, 1}, 0, {0.5f, 0.5f}, {125, 100}, {75, 100}, {150, 100}},
      {"upside down keeps left and right", {1, -1}, 0, {0.5f, 0.5f}, {75, 100}, {125, 100}, {100, 50}},
      {"quarter turn", {1, 1}, 90, {0.5f, 0.5f}, {100, 125}, {100, 75}, {75, 100} /* outside: no */},
      {"half turn", {1, 1}, 180, {0.5f, 0.5f}, {125, 100}, {75, 100}, {100, 150}},
      {"bottom-left pivot", {1, 1}, 0, {0, 0}, {115, 85}, {165, 85}, {85, 115}},
      {"mirrored about its pivot", {-1, 1}, 0, {0, 0}, {85, 85}, {35, 85}, {115, 85}},
  };
  for (const Case& c : cases) {
    DrawCommand sprite = At({0, 0}, SpriteDraw{"halves", {4, 4}, c.pivot});
    sprite.transform.scale = c.scale;
    sprite.transform.rotation = c.rotation;
    Frame({sprite});
    EXPECT_EQ(Pixel(int(c.redAt.x), int(c.redAt.y)), Color::Rgb(0xff0000)) << c.what;
    EXPECT_EQ(Pixel(int(c.greenAt.x), int(c.greenAt.y)), Color::Rgb(0x00ff00)) << c.what;
    // A square turned by 90 degrees covers the same area, so that row's third pixel lies inside
    // the sprite and cannot show background.
    if (c.rotation != 90) {
      EXPECT_EQ(Pixel(int(c.clearAt.x), int(c.clearAt.y)), kBackground) << c.what;
    }
  }
}

TEST_F(RenderRenderer, TintMultipliesColourAndAlpha) {
  // Each channel of the picture is multiplied by the tint, so a white picture takes the tint's
  // colour unchanged.
  Frame({At({-2, 0}, SpriteDraw{"white", {2, 2}, {0.5f, 0.5f}, Color::Rgb(0xff8000)}),
         At({2, 0}, SpriteDraw{"blue", {2, 2}, {0.5f, 0.5f}, Color::White().WithAlpha(0.5f)})});
  EXPECT_TRUE(Near(Pixel(60, 100), Color::Rgb(0xff8000), 1)) << testing::ToString(Pixel(60, 100));
  // Half of blue over the dark background.
  Color mixed = Pixel(140, 100);
  // Red and green are half of the background's 16, which is 8; blue is (255 + 16) / 2, about 136.
  // The tolerance leaves room for rounding in blending.
  EXPECT_TRUE(Near(mixed, Color{8, 8, 136, 255}, 3)) << testing::ToString(mixed);
}

TEST_F(RenderRenderer, ConcavePolygonsKeepTheirNotches) {
  // The corner at (0,0) points inwards and cuts a V into the top edge. At y = 3 only points with x
  // beyond 3 on either side are filled.
  const std::vector<Vec2> notched{{-4, -4}, {4, -4}, {4, 4}, {0, 0}, {-4, 4}};
  // Both windings are tried, because cutting a concave outline into triangles depends on knowing
  // which side is inside.
  for (bool reversed : {false, true}) {
    std::vector<Vec2> points = notched;
    if (reversed) std::reverse(points.begin(), points.end());
    Frame({At({0, 0}, PolygonDraw{points, Color::Rgb(0xffff00)})});
    EXPECT_EQ(Pixel(30, 40), Color::Rgb(0xffff00)) << "left arm";
    EXPECT_EQ(Pixel(170, 40), Color::Rgb(0xffff00)) << "right arm";
    EXPECT_EQ(Pixel(100, 140), Color::Rgb(0xffff00)) << "base";
    // This pixel is world (0, 2), inside the outline's bounding box but between the arms; filling
    // the outline as a simple fan or hull would colour it.
    EXPECT_EQ(Pixel(100, 60), kBackground) << "the notch";
    EXPECT_EQ(Pixel(100, 10), kBackground);
  }
}

TEST_F(RenderRenderer, DegeneratePolygonsDoNotBreakTheFrame) {
  Frame({At({0, 0}, PolygonDraw{{{0, 0}, {1, 1}, {2, 2}}, Color::White()}),  // a line
         At({0, 0}, PolygonDraw{{{0, 0}, {1, 1}}, Color::White()}),          // too few points
         At({0, 0}, PolygonDraw{{{1, 1}, {1, 1}, {1, 1}, {1, 1}}, Color::White()}),
         At({0, 0},
            PolygonDraw{{{-3, -3}, {3, 2}, {3, -3}, {-3, 3}, {0, 4}}, Color::Rgb(0x00ffff)}),  // crossing
         Square({-4, -4}, 0.5f, Color::Rgb(0xff00ff), 1)});
  // World (4.5, 4.5) is outside all the shapes, so a stray triangle from a bad outline would show
  // here.
  EXPECT_EQ(Pixel(190, 10), kBackground);
  // The magenta square has the highest order and is drawn last, so it appears only if the outlines
  // before it did not end the frame.
  EXPECT_EQ(Pixel(20, 180), Color::Rgb(0xff00ff)) << "later commands still draw";
}

// SDL's software rasteriser loses triangles whose corners lie far off a large target; polygons reaching
// far past the window are cut to it first, so they still cover it, concave ones keeping their notches.
TEST_F(RenderRenderer, PolygonsFarLargerThanTheTargetStillCoverIt) {
  // The fixture's target is resized in place, so the renderer goes on drawing to the same object.
  ASSERT_TRUE(target_->ResizeOffscreen(1080, 1920));
  camera_.orthographicSize = 7.2f;  // 133 px per unit: 100 units reach 13 000 px past the centre
  const Color fill = Color::Rgb(0x232448);
  Frame({Square({0, 0}, 100, fill)});
  for (auto [x, y] : {std::pair{0, 0}, {1079, 0}, {0, 1919}, {1079, 1919}, {540, 960}})
    EXPECT_EQ(Pixel(x, y), fill) << x << "," << y;
  // A notch wider than the target, around its top half: only the bottom half stays filled.
  Frame({At({0, 0}, PolygonDraw{{{-100, -100}, {100, -100}, {100, 100}, {0, 0}, {-100, 100}}, fill})});
  EXPECT_EQ(Pixel(540, 1800), fill);
  // Row 200 is about 5.7 units above the centre, where the notch is as wide on each side, beyond
  // the target's half width of about 4 units.
  EXPECT_EQ(Pixel(540, 200), kBackground) << "the notch";
  // Far off to one side, nothing is drawn on the target.
  Frame({Square({500, 0}, 100, fill)});
  // The square's left edge is at x = 400, while the target ends about 4 units right of the centre.
  EXPECT_EQ(Pixel(1079, 960), kBackground);
}

TEST_F(RenderRenderer, LinesHaveWidthAndColoursAlongThem) {
  Frame({At({0, 0}, LineDraw{{{-4, 0}, {4, 0}}, {Color::Rgb(0xff0000), Color::Rgb(0x0000ff)}, 1.0f})});
  // The line runs from pixel 20 to 180, so this is one pixel in from its start and nearly pure
  // red; the colour then changes evenly to a half-and-half mix in the middle.
  EXPECT_TRUE(Near(Pixel(21, 100), Color::Rgb(0xff0000), 4)) << testing::ToString(Pixel(21, 100));
  EXPECT_TRUE(Near(Pixel(179, 100), Color::Rgb(0x0000ff), 4)) << testing::ToString(Pixel(179, 100));
  EXPECT_TRUE(Near(Pixel(100, 100), Color::Rgb(0x800080), 3)) << testing::ToString(Pixel(100, 100));
  EXPECT_TRUE(Near(Pixel(100, 92), Color::Rgb(0x800080), 3)) << "inside the 20 px width";
  // A width of 1 unit covers rows 90 to 110, so row 92 is inside and row 85 is not.
  EXPECT_EQ(Pixel(100, 85), kBackground);
  EXPECT_EQ(Pixel(10, 100), kBackground) << "no caps beyond the ends";

  // A bent polyline with a single colour, and one thinner than a pixel: it is drawn faintly.
  Frame({At({0, 0}, LineDraw{{{-4, -4}, {0, 0}, {4, -4}}, {Color::White()}, 0.5f}),
         At({0, 0}, LineDraw{{{-4, 4}, {4, 4}}, {Color::White()}, 0.01f})});
  // This is the joint of the two legs, which must leave no gap.
  EXPECT_EQ(Pixel(100, 100), Color::White());
  EXPECT_EQ(Pixel(60, 140), Color::White());
  // A width of 0.01 units is 0.2 pixels. The line should neither vanish nor be drawn as a full
  // white pixel, so its brightness must lie between the background and half white.
  Color faint = Pixel(100, 20);
  EXPECT_GT(faint.r, kBackground.r);
  EXPECT_LT(faint.r, 128);
}

TEST_F(RenderRenderer, TextPivotAndAlignmentPlaceTheBox) {
  TextDraw text;
  text.text = "HH";
  text.size = 1.5f;
  // Pivot y grows upwards, so 1 is the top edge and the text extends right and down from pixel
  // (100, 100).
  text.pivot = {0, 1};  // top-left at the position
  Frame({At({0, 0}, text)});
  EXPECT_GT(Bright(100, 100, 200, 200), 40);
  // Two pixels of slack allow for ink that spills slightly over the box.
  EXPECT_EQ(Bright(0, 0, 200, 98) + Bright(0, 0, 98, 200), 0);
  text.pivot = {1, 0};  // bottom-right at the position
  Frame({At({0, 0}, text)});
  EXPECT_GT(Bright(0, 0, 100, 100), 40);
  EXPECT_EQ(Bright(102, 0, 200, 200) + Bright(0, 102, 200, 200), 0);
  // Rotated and scaled text still draws, around its pivot.
  text.pivot = {0.5f, 0.5f};
  DrawCommand turned = At({0, 0}, text);
  turned.transform.rotation = 90;
  turned.transform.scale = {1.3f, 1.3f};
  Frame({turned});
  // The line is 1.5 * 20 * 1.3 = 39 pixels high. Turned upright about its centre, that becomes a
  // column from about x = 80 to 120.
  EXPECT_GT(Bright(80, 40, 120, 160), 40);
  EXPECT_EQ(Bright(0, 0, 60, 200) + Bright(140, 0, 200, 200), 0) << "upright in a narrow column";
}

TEST_F(RenderRenderer, MeasuresTextInTheUnitsOfItsSpace) {
  TextDraw text;
  text.text = "Level 12";
  text.size = 1.0f;
  Vec2 world = renderer_->MeasureText(text, DrawSpace::World, camera_);
  EXPECT_GT(world.x, 2.0f);
  EXPECT_GT(world.y, 0.9f);
  EXPECT_LT(world.y, 1.6f);
  text.size = 100.0f;
  Vec2 canvas = renderer_->MeasureText(text, DrawSpace::Interface, camera_);
  EXPECT_NEAR(canvas.x / world.x, 100.0f, 15.0f);
  // A wrapped text's box is its wrap width, and wider only where a word is wider than that: lines
  // break between words, never inside one.
  text.maxWidth = canvas.x * 0.8f;
  EXPECT_NEAR(renderer_->MeasureText(text, DrawSpace::Interface, camera_).x, canvas.x * 0.8f, 0.01f);
  text.maxWidth = 150.0f;
  const Vec2 overflowing = renderer_->MeasureText(text, DrawSpace::Interface, camera_);
  EXPECT_GT(overflowing.x, 200.0f) << "\"Level\" is wider than the width and stays whole";
  EXPECT_LT(overflowing.y, 2.0f * 1.6f * 100.0f) << "two lines: \"Level\" and \"12\"";
}

TEST_F(RenderRenderer, TextCacheDropsTheLeastRecentlyUsed) {
  // The byte limit of 1 GiB is far out of reach, so only the count of 4 can cause textures to be
  // dropped.
  renderer_->SetTextCacheLimit(4, std::size_t(1) << 30);
  std::vector<DrawCommand> texts;
  for (int i = 0; i < 10; ++i) {
    TextDraw t;
    t.text = "t" + std::to_string(i);
    t.size = 0.5f;
    texts.push_back(At({0, 0}, t));
  }
  Frame(texts);
  // Ten different texts in one frame are more than the cache may keep, yet all are made and the
  // cache is back within its limit when the frame is done.
  EXPECT_EQ(renderer_->LastFrame().textsRasterised, 10);
  EXPECT_LE(renderer_->TextTextureCount(), 4u);
  // The most recently used text is checked first; drawing the oldest before it would make a new
  // texture and could push others out.
  Frame({texts[9]});
  EXPECT_EQ(renderer_->LastFrame().textsRasterised, 0) << "the newest stayed";
  Frame({texts[0]});
  EXPECT_EQ(renderer_->LastFrame().textsRasterised, 1) << "the oldest went";
}

// A stretched copy reaching past the target's edges (a blast grown over the screen) looks as the same
// copy does inside a larger target around this one, at every edge and with a tint, within 2 a channel.
TEST_F(RenderRenderer, AStretchedCopyPastTheEdgesLooksAsInsideALargerTarget) {
  // The file is written after the fixture's renderer was created, so this relies on sprites being
  // looked up when they are drawn.
  dir_.Write("glow.svg", Svg("<defs><radialGradient id='g'><stop offset='0' stop-color='#ffe080'/>"
                             "<stop offset='0.6' stop-color='#c03060' stop-opacity='0.7'/>"
                             "<stop offset='1' stop-color='#2040ff' stop-opacity='0'/></radialGradient>"
                             "</defs><circle cx='50' cy='50' r='50' fill='url(#g)'/>"
                             "<rect x='20' y='45' width='60' height='10' fill='#ffffff'/>"));
  // The same 20 pixels per unit on a target three times as large: its pixel (x + 200, y + 200) is this
  // target's (x, y).
  auto large = RenderTarget::CreateOffscreen(600, 600);
  ASSERT_TRUE(large);
  // A second renderer with its own textures, so neither picture can borrow from the other's cache.
  Renderer around(*large, dir_.Path());
  Camera wide;
  // 30 units over 600 pixels keep 20 pixels per unit, and the centre moves from pixel 100 to 300,
  // which is the offset of 200.
  wide.orthographicSize = 15.0f;
  // Together these centres push the copy past each edge of the small target; from (0, 0) it
  // overhangs all four at once.
  const Vec2 centres[] = {{5, 3}, {-5, -3}, {0, 0}, {-4.5f, 4.5f}};
  for (const Vec2 centre : centres) {
    DrawCommand glow = At(centre, SpriteDraw{"glow", {4, 4}, {0.5f, 0.5f}, Color{255, 255, 255, 200}, true});
    // The copy becomes 4 * 4.1 * 20 = 328 pixels wide and 312 high: larger than the 200 pixel
    // target, but inside the 600 pixel one from each of the centres.
    glow.transform.scale = {4.1f, 3.9f};
    Frame({glow});
    DrawList list;
    list.Add(DrawCommand(glow));
    large->Clear(kBackground);
    around.Draw(list, wide);
    large->Present();
    // Mismatches are counted and checked once per centre, so a difference gives one failure
    // instead of thousands.
    int off = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (!Near(Pixel(x, y), large->ReadPixel(x + 200, y + 200), 2)) ++off;
    EXPECT_EQ(off, 0) << "centre " << centre.x << "," << centre.y;
  }
}

// A tinted stretched copy, past the edges or inside them, is scaled and blended on the target's pixels by
// our own loop; it must give SDL's own pixels to the bit, over opaque and see-through pictures alike,
// for every tint.
TEST_F(RenderRenderer, ATintedStretchedCopyBlendsAsSdlDoes) {
  dir_.Write("glow.svg", Svg("<defs><radialGradient id='g'><stop offset='0' stop-color='#ffe080'/>"
                             "<stop offset='0.6' stop-color='#c03060' stop-opacity='0.7'/>"
                             "<stop offset='1' stop-color='#2040ff' stop-opacity='0'/></radialGradient>"
                             "</defs><circle cx='50' cy='50' r='50' fill='url(#g)'/>"));
  dir_.Write("veil.svg", Svg("<rect width='100' height='100' fill='#40c080' fill-opacity='0.4'/>"));
  auto picture = [this] {
    std::vector<Color> pixels;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  const Color tints[] = {Color{255, 255, 255, 200}, Color{255, 255, 255, 37}, Color{255, 128, 64, 255},
                         Color{200, 100, 50, 90}, Color{255, 255, 255, 1}};
  for (const Color tint : tints) {
    // Past the edges (scaled 4.3 x 3.7), and wholly inside the target (0.7 x 1.3, 1.05 x 0.95).
    const struct {
      Vec2 centre, scale;
    } copies[] = {{{3, 2}, {4.3f, 3.7f}},
                  {{-2.5f, -4}, {4.3f, 3.7f}},
                  {{0.3f, -0.2f}, {0.7f, 1.3f}},
                  {{-1.1f, 0.6f}, {1.05f, 0.95f}}};
    for (const auto& [centre, scale] : copies) {
      DrawCommand glow = At(centre, SpriteDraw{"glow", {4, 4}, {0.5f, 0.5f}, tint, true});
      glow.transform.scale = scale;
      // Under it: an opaque half and a see-through veil, so the blend meets every kind of pixel.
      const std::vector<DrawCommand> frame = {At({-2, 0}, SpriteDraw{"halves", {6, 6}}),
                                              At({2, 2}, SpriteDraw{"veil", {5, 5}}), glow};
      renderer_->SetBlendOnTarget(true);
      Frame(frame);
      const std::vector<Color> ours = picture();
      renderer_->SetBlendOnTarget(false);
      Frame(frame);
      const std::vector<Color> sdl = picture();
      int off = 0;
      for (std::size_t i = 0; i < ours.size(); ++i) off += ours[i] != sdl[i];
      EXPECT_EQ(off, 0) << "tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << ","
                        << int(tint.a) << " at " << centre.x << "," << centre.y;
    }
  }
}

TEST_F(RenderRenderer, OverTheRasteriseBudgetAGrowingSpriteReusesItsLastTexture) {
  renderer_->SetRasteriseBudget(0);
  DrawCommand sprite = At({0, 0}, SpriteDraw{"blue", {2, 2}});
  Frame({sprite});
  EXPECT_EQ(renderer_->LastFrame().spritesRasterised, 1) << "a first texture is always made";
  // The sprite grows from 40 to 60 pixels, which would normally call for a new texture.
  sprite.transform.scale = {1.5f, 1.5f};
  Frame({sprite});
  EXPECT_EQ(renderer_->LastFrame().spritesRasterised, 0);
  // The right edge moves from pixel 120 to 130, so pixel 128 is blue only if the old texture is
  // stretched to the new size.
  EXPECT_EQ(Pixel(100 + 28, 100), Color::Rgb(0x0000ff)) << "drawn at the new size from the old texture";
  renderer_->SetRasteriseBudget(1);
  Frame({sprite});
  EXPECT_EQ(renderer_->LastFrame().spritesRasterised, 1);
}

TEST_F(RenderRenderer, OverTheBudgetALargerCachedSizeIsPreferred) {
  // Mixed pixels across the red-green seam in the middle row: few when scaled down, more when up.
  auto seam = [this] {
    // Pure red, pure green and background do not count, so what remains is the blend at the seam
    // and at the outer edges.
    int mixed = 0;
    for (int x = 60; x < 140; ++x) {
      Color c = Pixel(x, 100);
      if (c != Color::Rgb(0xff0000) && c != Color::Rgb(0x00ff00) && c != kBackground) ++mixed;
    }
    return mixed;
  };
  Frame({At({0, 0}, SpriteDraw{"halves", {0.5f, 0.5f}})});  // 10 px
  Frame({At({0, 0}, SpriteDraw{"halves", {4, 4}})});        // 80 px
  renderer_->SetRasteriseBudget(0);
  Frame({At({0, 0}, SpriteDraw{"halves", {3, 3}})});  // 60 px, from the 80 px texture
  EXPECT_EQ(renderer_->LastFrame().spritesRasterised, 0);
  // Stretching the 10 pixel texture to 60 would spread each of its pixels over six, giving a wide
  // blend; shrinking the 80 pixel one leaves the seam nearly sharp.
  EXPECT_LE(seam(), 2);
  EXPECT_EQ(Pixel(75, 100), Color::Rgb(0xff0000));
  EXPECT_EQ(Pixel(125, 100), Color::Rgb(0x00ff00));
}

TEST_F(RenderRenderer, SpriteCacheStaysWithinItsBudget) {
  // Room for one texture of 200 x 200 pixels at 4 bytes each, which is 160000 bytes. The twenty
  // sizes below, from 10 to 200 pixels, would need 1148000 bytes if all were kept.
  renderer_->SetSpriteCacheBytes(200 * 200 * 4);
  for (int i = 1; i <= 20; ++i) {
    DrawCommand sprite = At({0, 0}, SpriteDraw{"blue", {0.5f * i, 0.5f * i}});
    Frame({sprite});
  }
  EXPECT_LT(renderer_->SpriteTextureCount(), 20u);
  // The last sprite fills the whole budget by itself and must still be kept.
  EXPECT_GE(renderer_->SpriteTextureCount(), 1u);
}

TEST_F(RenderRenderer, SurvivesTheTargetReplacingItsRenderer) {
  Frame({At({0, 0}, SpriteDraw{"blue", {2, 2}}), At({0, 3}, TextDraw{"hi", false, "", 1.0f})});
  ASSERT_TRUE(target_->ResizeOffscreen(100, 100));
  Frame({At({0, 0}, SpriteDraw{"blue", {2, 2}}), At({0, 3}, TextDraw{"hi", false, "", 1.0f})});
  // After the resize the sprite's texture has to be made again; one left from before must not be
  // used.
  EXPECT_EQ(renderer_->LastFrame().spritesRasterised, 1);
  EXPECT_EQ(Pixel(50, 50), Color::Rgb(0x0000ff)) << "10 px per unit now";
}

TEST_F(RenderRenderer, InterfaceFillsTheCanvasOnALetterboxedTarget) {
  ASSERT_TRUE(target_->ResizeOffscreen(400, 300));
  // The empty square only supplies a command with its defaults; its shape is replaced below by the
  // full canvas of 1080 x 1920 units.
  DrawCommand canvas = Square({0, 0}, 0, Color::White());
  canvas.space = DrawSpace::Interface;
  canvas.shape = PolygonDraw{{{-540, -960}, {540, -960}, {540, 960}, {-540, 960}}, Color::White()};
  Frame({canvas});
  // The canvas is 168.75 px wide from x = 115.6.
  EXPECT_EQ(Pixel(200, 150), Color::White());
  EXPECT_EQ(Pixel(118, 150), Color::White());
  // The canvas ends at 115.6 + 168.75, about pixel 284.4, so 282 is just inside and 288 lies in
  // the bar.
  EXPECT_EQ(Pixel(282, 150), Color::White());
  EXPECT_EQ(Pixel(112, 150), kBackground);
  EXPECT_EQ(Pixel(288, 150), kBackground);
}

TEST_F(RenderRenderer, LanguageChangeDropsTexts) {
  Frame({At({0, 0}, TextDraw{"abc", false, "", 1.0f})});
  EXPECT_EQ(renderer_->TextTextureCount(), 1u);
  renderer_->SetLanguage("ja");
  EXPECT_EQ(renderer_->Language(), "ja");
  // The textures were made under the former language, so they go at once, without waiting for
  // another frame.
  EXPECT_EQ(renderer_->TextTextureCount(), 0u);
  renderer_->SetLanguage("JA");
  Frame({At({0, 0}, TextDraw{"abc", false, "", 1.0f})});
  EXPECT_EQ(renderer_->TextTextureCount(), 1u);
}

}  // namespace
}  // namespace velvoria::engine

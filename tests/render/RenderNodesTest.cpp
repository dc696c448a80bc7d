/*
 * Each test builds a small scene under the world's root, gathers it into a draw list and compares
 * the resulting commands with values worked out by hand, so no window or picture is needed. A
 * node's own fields end up in the shape of its command, while position, rotation and scale go into
 * the transform. The fixture shares one world, one manual clock and one list: collecting reads the
 * scene as it stands, and stepping frames lets trails record and age. A test therefore has to step
 * before it looks at trail points, and has to collect again after it changes a node.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/ScreenFill.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace velvoria::engine {
namespace {

class RenderNodes : public ::testing::Test {
 protected:
  // Returns the fixture's own list, not a copy, so the next call changes what earlier references
  // into it show. Tests that read command 0 after each change rely on a collection replacing the
  // previous commands.
  const DrawList& Collect() {
    world_.CollectDraw(list_);
    return list_;
  }
  // Advances one frame at a time rather than in one long step, because a trail records its points
  // per frame.
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) world_.Step(clock_.NextFrameTicks());
  }

  World world_;
  ManualClock clock_{60};
  DrawList list_;
};

TEST_F(RenderNodes, SpriteRendererDrawsAtItsWorldTransformAndOrder) {
  Node& parent = world_.SceneRoot().AddChild<Node>("parent");
  parent.SetLocalPosition({1, 2});
  parent.SetLocalScale(2.0f);
  auto& sprite = parent.AddChild<SpriteRenderer>("stone", "stone_8");
  sprite.SetLocalPosition({0.5f, 0});
  sprite.SetLocalRotation(30);
  sprite.sortingLayer = 2;
  sprite.sortingOrder = 7;
  sprite.size = {0.9f, 0.8f};
  sprite.pivot = {0.5f, 0};
  sprite.color = Color::Rgb(0x808080);

  const DrawList& list = Collect();
  ASSERT_EQ(list.Size(), 1u);
  const DrawCommand& c = list.Commands()[0];
  EXPECT_EQ(c.space, DrawSpace::World);
  EXPECT_EQ(c.layer, 2);
  EXPECT_EQ(c.order, 7);
  // The parent's scale applies to the child's offset before the parent's position is added: x is 1
  // + 2 * 0.5 = 2, y is 2 + 2 * 0 = 2.
  EXPECT_NEAR(c.transform.position.x, 2.0f, 1e-5f);
  EXPECT_NEAR(c.transform.position.y, 2.0f, 1e-5f);
  EXPECT_EQ(c.transform.scale, Vec2(2.0f, 2.0f));
  EXPECT_NEAR(c.transform.rotation, 30.0f, 1e-5f);
  const auto& draw = std::get<SpriteDraw>(c.shape);
  EXPECT_EQ(draw.sprite, "stone_8");
  // The size stays as set on the node, 0.9 by 0.8. The parent's factor of 2 travels in the
  // transform only, so applying it here as well would scale the sprite twice.
  EXPECT_EQ(draw.size, Vec2(0.9f, 0.8f));
  EXPECT_EQ(draw.pivot, Vec2(0.5f, 0.0f));
  EXPECT_EQ(draw.tint, Color::Rgb(0x808080));
}

TEST_F(RenderNodes, FlipsBecomeNegativeScale) {
  auto& sprite = world_.SceneRoot().AddChild<SpriteRenderer>("s", "cell_1");
  // A flip is carried by the sign of the scale on its own axis; the sprite name in the command
  // stays the same, so both directions can share one picture.
  sprite.flipX = true;
  EXPECT_EQ(std::get<SpriteDraw>(Collect().Commands()[0].shape).sprite, "cell_1");
  EXPECT_EQ(Collect().Commands()[0].transform.scale, Vec2(-1.0f, 1.0f));
  sprite.flipY = true;
  EXPECT_EQ(Collect().Commands()[0].transform.scale, Vec2(-1.0f, -1.0f));
}

TEST_F(RenderNodes, DisabledInactiveEmptyOrInvisibleRenderersDrawNothing) {
  // The nodes stay silent for different reasons, from a disabled renderer and an inactive node to
  // a fully transparent colour and a line, polygon or trail that holds no points.
  auto& disabled = world_.SceneRoot().AddChild<SpriteRenderer>("a", "stone_1");
  disabled.enabled = false;
  auto& inactive = world_.SceneRoot().AddChild<SpriteRenderer>("b", "stone_1");
  inactive.SetActive(false);
  world_.SceneRoot().AddChild<SpriteRenderer>("c", "");
  world_.SceneRoot().AddChild<SpriteRenderer>("d", "stone_1").color = Color::Clear();
  world_.SceneRoot().AddChild<TextRenderer>("e", "");
  world_.SceneRoot().AddChild<LineRenderer>("f");
  world_.SceneRoot().AddChild<PolygonRenderer>("g");
  world_.SceneRoot().AddChild<TrailRenderer>("h");
  EXPECT_EQ(Collect().Size(), 0u);
  // Switching one renderer back on shows that the zero above came from the nodes' state and not
  // from a collection that finds nothing.
  disabled.enabled = true;
  EXPECT_EQ(Collect().Size(), 1u);
}

TEST_F(RenderNodes, TextRenderersCarryTheirStyleAndSpace) {
  auto& label = world_.SceneRoot().AddChild<TextRenderer>("points", "+150");
  label.size = 0.6f;
  label.color = Color::Rgb(0xffee00);
  label.outline = Color::Black();
  label.outlineWidth = 0.05f;
  label.maxWidth = 3;
  label.align = TextAlign::Left;
  auto& ui = world_.SceneRoot().AddChild<UiText>("title", "<b>Level 3</b>");
  ui.sortingOrder = 1;

  const DrawList& list = Collect();
  ASSERT_EQ(list.Size(), 2u);
  // The world label has to come first and the canvas text second; the checks below depend on that
  // order.
  const DrawCommand& world = list.Commands()[0];
  const DrawCommand& canvas = list.Commands()[1];
  EXPECT_EQ(world.space, DrawSpace::World);
  EXPECT_EQ(canvas.space, DrawSpace::Interface);
  const auto& a = std::get<TextDraw>(world.shape);
  EXPECT_EQ(a.text, "+150");
  EXPECT_FLOAT_EQ(a.size, 0.6f);
  EXPECT_EQ(a.color, Color::Rgb(0xffee00));
  EXPECT_EQ(a.outline, Color::Black());
  EXPECT_FLOAT_EQ(a.outlineWidth, 0.05f);
  EXPECT_FLOAT_EQ(a.maxWidth, 3.0f);
  EXPECT_EQ(a.align, TextAlign::Left);
  // Neither markup here nor the canvas text's size of 40 below is set by the test, so these two
  // checks pin down defaults.
  EXPECT_TRUE(a.markup);
  const auto& b = std::get<TextDraw>(canvas.shape);
  EXPECT_EQ(b.text, "<b>Level 3</b>");
  EXPECT_FLOAT_EQ(b.size, 40.0f);
}

TEST_F(RenderNodes, LineRendererPointsAreWorldOrLocal) {
  auto& line = world_.SceneRoot().AddChild<LineRenderer>("beam");
  line.SetLocalPosition({10, 0});
  line.SetPositions({{0, 0}, {1, 1}, {2, 0}});
  // Replaces the middle point in place, so the line still has three points.
  line.SetPosition(1, {1, 2});
  line.SetPosition(9, {5, 5});  // out of range: ignored
  line.startColor = Color::Rgb(0xff0000);
  line.endColor = Color::Rgb(0x0000ff);
  line.width = 0.25f;
  {
    // The references live in this inner block because the next Collect refills the list they point
    // into.
    const DrawCommand& c = Collect().Commands().at(0);
    EXPECT_EQ(c.transform.position, Vec2(0, 0)) << "world points ignore the node's position";
    const auto& draw = std::get<LineDraw>(c.shape);
    ASSERT_EQ(draw.points.size(), 3u);
    EXPECT_EQ(draw.points[1], Vec2(1, 2));
    EXPECT_EQ(draw.colors, (std::vector<Color>{Color::Rgb(0xff0000), Color::Rgb(0x0000ff)}));
    EXPECT_FLOAT_EQ(draw.width, 0.25f);
  }
  // In local mode the points stay as they were given and the transform carries the node's
  // position. Closing the loop appends a copy of the first point, so three points become four.
  line.useWorldSpace = false;
  line.loop = true;
  const DrawCommand& c = Collect().Commands().at(0);
  EXPECT_EQ(c.transform.position, Vec2(10, 0));
  const auto& draw = std::get<LineDraw>(c.shape);
  ASSERT_EQ(draw.points.size(), 4u);
  EXPECT_EQ(draw.points.back(), Vec2(0, 0)) << "a loop returns to its start";
  // Reading past the last point gives the origin instead of failing, which matches the ignored
  // write to the same index above.
  EXPECT_EQ(line.GetPosition(9), Vec2(0, 0));
}

TEST_F(RenderNodes, PolygonRendererMakesRegularPolygons) {
  auto& hex = world_.SceneRoot().AddChild<PolygonRenderer>("hex");
  hex.SetRegular(6, 0.5f);
  ASSERT_EQ(hex.points.size(), 6u);
  EXPECT_NEAR(hex.points[0].x, 0.5f, 1e-6f);
  // The corners lie on a circle of the given radius, the first on the positive x axis and the next
  // 60 degrees on: 0.5 * cos 60 = 0.25 and 0.5 * sin 60 = 0.433.
  EXPECT_NEAR(hex.points[1].x, 0.25f, 1e-6f);
  EXPECT_NEAR(hex.points[1].y, 0.4330127f, 1e-6f);
  hex.color = Color::Rgb(0x336699);
  const auto& draw = std::get<PolygonDraw>(Collect().Commands().at(0).shape);
  EXPECT_EQ(draw.points, hex.points);
  EXPECT_EQ(draw.color, Color::Rgb(0x336699));
  // Two corners enclose no area, so the call empties the points left by the hexagon instead of
  // keeping them.
  hex.SetRegular(2, 1.0f);
  EXPECT_TRUE(hex.points.empty());
}

// A backdrop fills exactly what the window shows of its space, with a few pixels to spare, at any shape.
TEST_F(RenderNodes, ScreenFillCoversTheViewOfItsSpaceAtEveryWindowShape) {
  Camera camera;
  camera.position = {1.0f, -2.0f};
  // The world keeps a plain pointer to this local camera and outlives it, so the pointer has to be
  // reset before the test ends.
  world_.GetServices().camera = &camera;
  auto& world = world_.SceneRoot().AddChild<ScreenFill>("world", Color::Rgb(0x232448));
  world.SetLocalPosition({50, 50});  // ignored: the fill follows the view, not the node
  auto& ui = world_.SceneRoot().AddChild<ScreenFill>("ui", Color::Rgb(0x1B2440));
  ui.space = DrawSpace::Interface;
  for (auto [width, height] : {std::pair{540, 960}, {1920, 1080}, {3000, 400}, {400, 3000}}) {
    camera.SetViewport(width, height);
    list_.Clear();
    const DrawList& list = Collect();
    ASSERT_EQ(list.Size(), 2u);
    // Commands are told apart by their space, not by index, so this loop works whichever of the
    // two fills comes first.
    for (const DrawCommand& c : list.Commands()) {
      const bool inWorld = c.space == DrawSpace::World;
      const SpaceMapping mapping = inWorld ? camera.WorldMapping() : camera.CanvasMapping();
      const auto& polygon = std::get<PolygonDraw>(c.shape);
      EXPECT_EQ(polygon.color, inWorld ? world.color : ui.color);
      ASSERT_EQ(polygon.points.size(), 4u);
      // The box starts inside out, so the first corner replaces all four limits.
      float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
      for (Vec2 p : polygon.points) {
        const Vec2 s = mapping.ToScreen(c.transform.position + p);
        left = std::min(left, s.x), right = std::max(right, s.x);
        top = std::min(top, s.y), bottom = std::max(bottom, s.y);
      }
      const std::string shape = std::to_string(width) + "x" + std::to_string(height);
      // The fill reaches 4 pixels past each edge: a 540 x 960 window gives x from -4 to 544 and y
      // from -4 to 964. Screen y grows downwards, so the top is the smallest y.
      EXPECT_NEAR(left, -4.0f, 0.05f) << shape;
      EXPECT_NEAR(top, -4.0f, 0.05f) << shape;
      EXPECT_NEAR(right, float(width) + 4.0f, 0.05f) << shape;
      EXPECT_NEAR(bottom, float(height) + 4.0f, 0.05f) << shape;
    }
  }
  world_.GetServices().camera = nullptr;
  list_.Clear();
  EXPECT_EQ(Collect().Size(), 0u) << "without a camera there is no view to fill";
}

TEST_F(RenderNodes, TrailRecordsItsPathAndFadesItWithAge) {
  auto& trail = world_.SceneRoot().AddChild<TrailRenderer>("trail");
  trail.time = 0.5f;
  trail.minVertexDistance = 0.1f;
  trail.startColor = Color::Rgb(0xff0000);
  trail.endColor = Color::Rgb(0xff0000).WithAlpha(0);
  // Each move of 0.2 exceeds the minimum distance of 0.1, so every frame records a point,
  // including the first one at the start: ten points from x = 0 to 1.8.
  for (int i = 0; i < 10; ++i) {
    trail.SetLocalPosition({0.2f * i, 0});
    StepFrames(1);
  }
  EXPECT_EQ(trail.PositionCount(), 10u);
  trail.SetLocalPosition({1.85f, 0});  // less than minVertexDistance past the last point
  {
    const auto& draw = std::get<LineDraw>(Collect().Commands().at(0).shape);
    ASSERT_EQ(draw.points.size(), 11u) << "the node's current position ends the line";
    EXPECT_EQ(draw.points.front(), Vec2(0, 0));
    EXPECT_EQ(draw.points.back(), Vec2(1.85f, 0));
    ASSERT_EQ(draw.colors.size(), 11u);
    // The start colour belongs to the newest end, at the node, and the end colour to the oldest.
    // Both share the same red here, so only alpha changes along the trail.
    EXPECT_EQ(draw.colors.back(), trail.startColor);
    EXPECT_LT(draw.colors.front().a, draw.colors[8].a) << "older points are fainter";
    EXPECT_GT(draw.colors.front().a, 0);
  }
  StepFrames(1);
  EXPECT_EQ(trail.PositionCount(), 10u) << "a small move records no point";

  // Standing still, the points age out after `time` seconds.
  trail.emitting = false;
  // Emission has to be off for the count to reach zero, since an emitting trail at rest keeps
  // renewing a point where it stands. The first wait outlasts the older points, the second the
  // rest.
  StepFrames(25);
  EXPECT_LT(trail.PositionCount(), 10u);
  StepFrames(20);
  EXPECT_EQ(trail.PositionCount(), 0u);
  EXPECT_EQ(Collect().Size(), 0u);
}

TEST_F(RenderNodes, TrailClearsWhenClearedOrReenabled) {
  auto& trail = world_.SceneRoot().AddChild<TrailRenderer>("trail");
  // A long lifetime keeps ageing out of this test, so the counts change only through recording and
  // clearing.
  trail.time = 10;
  for (int i = 0; i < 5; ++i) {
    trail.SetLocalPosition({float(i), 0});
    StepFrames(1);
  }
  ASSERT_EQ(trail.PositionCount(), 5u);
  trail.Clear();
  EXPECT_EQ(trail.PositionCount(), 0u);
  trail.AddPosition({7, 7});
  EXPECT_EQ(trail.PositionCount(), 1u);
  // The node moves while inactive, as a pooled object would between two uses; becoming active
  // again is what drops the old points.
  trail.SetActive(false);
  trail.SetLocalPosition({50, 50});
  trail.SetActive(true);
  EXPECT_EQ(trail.PositionCount(), 0u) << "a recycled trail does not streak from its old place";
}

TEST_F(RenderNodes, PausedGameTimeFreezesTheTrail) {
  auto& trail = world_.SceneRoot().AddChild<TrailRenderer>("trail");
  trail.time = 0.2f;
  trail.SetLocalPosition({0, 0});
  StepFrames(1);
  trail.SetLocalPosition({1, 0});
  StepFrames(1);
  world_.GetTime().SetTimeScale(0);
  // Frames still pass, but at a time scale of 0 no game time does, so the points do not age
  // however many frames are stepped.
  StepFrames(60);
  EXPECT_EQ(trail.PositionCount(), 2u);
  world_.GetTime().SetTimeScale(1);
  StepFrames(30);
  EXPECT_EQ(trail.PositionCount(), 1u) << "only the point where it rests is renewed";
}

}  // namespace
}  // namespace velvoria::engine

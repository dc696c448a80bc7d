// Layout on the reference canvas: anchors to the window's edges at every window shape, stretching, and
// anchors that keep whatever moved a widget.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "ui/UiTestSupport.h"

namespace velvoria {
namespace {

using engine::Vec2;

struct WindowShape {
  const char* window;
  Vec2 halfExtent;  // the window in canvas units, halved
};

// Portrait at the reference aspect, taller (a long phone), wider (a tablet), and the reference size.
const WindowShape kShapes[] = {
    {"540x960", {540, 960}},
    {"540x1170", {540, 1170}},
    {"720x960", {720, 960}},
    {"1080x1920", {540, 960}},
};

TEST(UiLayoutTest, EdgeAnchoredPanelsHugTheWindowAtEveryShape) {
  for (const WindowShape& shape : kShapes) {
    SCOPED_TRACE(shape.window);
    testing::UiScene scene({"--window", shape.window});
    ASSERT_TRUE(scene.Ready());
    auto& top = scene.Canvas().AddChild<engine::Image>("Top", "", Vec2{1080, 200});
    top.anchor = top.pivot = {0.5f, 1.0f};
    auto& corner = scene.Canvas().AddChild<engine::Image>("Corner", "", Vec2{160, 160});
    corner.anchor = corner.pivot = {0.0f, 0.0f};
    corner.SetAnchoredPosition({20, 30});
    auto& centre = scene.Canvas().AddChild<engine::Image>("Centre", "", Vec2{400, 400});
    scene.game.Frames(1);

    EXPECT_NEAR(top.CanvasRect().max.y, shape.halfExtent.y, 0.01f) << "the top edge of the window";
    const engine::Camera& camera = scene.game.GetEngine().GetCamera();
    EXPECT_NEAR(camera.CanvasToScreen({0, top.CanvasRect().max.y}).y, 0.0f, 0.01f) << "pixel row 0";
    EXPECT_NEAR(corner.CanvasRect().min.x, -shape.halfExtent.x + 20, 0.01f);
    EXPECT_NEAR(corner.CanvasRect().min.y, -shape.halfExtent.y + 30, 0.01f);
    EXPECT_EQ(corner.AnchoredPosition(), (Vec2{20, 30}));
    // Centred widgets stay on the reference canvas whatever the letterbox.
    EXPECT_EQ(centre.CanvasRect().min, (Vec2{-200, -200}));
  }
}

TEST(UiLayoutTest, StretchedWidgetsFollowTheirParentLessTheirMargins) {
  testing::UiScene scene({"--window", "720x960"});
  ASSERT_TRUE(scene.Ready());
  auto& cover = scene.Canvas().AddChild<engine::Image>("Cover");
  cover.StretchOverParent();
  auto& panel = scene.Canvas().AddChild<engine::Image>("Panel", "", Vec2{800, 600});
  auto& band = panel.AddChild<engine::Image>("Band", "", Vec2{0, 100});
  band.stretchX = true;
  band.margins = {40, 0, 60, 0};
  band.anchor = band.pivot = {0.5f, 1.0f};
  scene.game.Frames(1);

  EXPECT_EQ(cover.CanvasRect().min, (Vec2{-720, -960})) << "the whole window, letterbox included";
  EXPECT_EQ(cover.CanvasRect().max, (Vec2{720, 960}));
  EXPECT_EQ(band.size, (Vec2{700, 100}));
  EXPECT_EQ(band.CanvasRect().min.x, -400 + 40);
  EXPECT_EQ(band.CanvasRect().max.y, 300);

  panel.size = {1000, 600};
  scene.game.Frames(1);
  EXPECT_EQ(band.size.x, 900) << "a resized parent resizes its stretched children in the same frame";
}

TEST(UiLayoutTest, AnchorsKeepWhatMovedTheWidget) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  auto& top = scene.Canvas().AddChild<engine::Image>("Top", "", Vec2{600, 100});
  top.anchor = {0.5f, 1.0f};
  scene.game.Frames(1);
  ASSERT_EQ(top.LocalPosition(), (Vec2{0, 960}));
  // Something (an animation, a tween) moves it: later layouts leave it where it was put.
  top.SetLocalPosition({10, 900});
  scene.game.Frames(3);
  EXPECT_EQ(top.LocalPosition(), (Vec2{10, 900}));
  EXPECT_EQ(top.AnchoredPosition(), (Vec2{10, -60}));
}

}  // namespace
}  // namespace velvoria

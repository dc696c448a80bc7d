// Layout on the reference canvas: anchors to the window's edges at every window shape, stretching,
// anchors that keep whatever moved a widget, and the mirrored layout of a right-to-left interface.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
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

// A shop-like row off the canvas's centre: an icon placed by position, a count anchored to the left, a
// price anchored to the right, a band stretched with unequal margins, a fill grown from its left end,
// and a subtree that keeps its left-to-right picture.
struct Row {
  engine::Image* panel;
  engine::Image* icon;
  engine::Label* count;
  engine::Image* price;
  engine::Image* band;
  engine::Image* fill;
  engine::UiNode* kept;
  engine::Image* keptChild;

  explicit Row(engine::UiCanvas& canvas) {
    panel = &canvas.AddChild<engine::Image>("Panel", "", Vec2{800, 200});
    panel->SetLocalPosition({100, 300});
    icon = &panel->AddChild<engine::Image>("Icon", "", Vec2{100, 100});
    icon->SetLocalPosition({-300, 0});
    count = &panel->AddChild<engine::Label>("Count", "12", Vec2{120, 60});
    count->anchor = count->pivot = {0.0f, 0.5f};
    count->SetAnchoredPosition({170, 0});
    count->align = engine::TextAlign::Left;
    price = &panel->AddChild<engine::Image>("Price", "", Vec2{200, 90});
    price->anchor = price->pivot = {1.0f, 0.5f};
    price->SetAnchoredPosition({-20, 10});
    band = &panel->AddChild<engine::Image>("Band", "", Vec2{0, 20});
    band->stretchX = true;
    band->margins = {40, 0, 60, 0};
    band->anchor = band->pivot = {0.5f, 0.0f};
    fill = &panel->AddChild<engine::Image>("Fill", "", Vec2{500, 16});
    fill->anchor = fill->pivot = {0.0f, 1.0f};
    fill->SetAnchoredPosition({6, -6});
    fill->SetLocalScale({0.4f, 1.0f});
    kept = &panel->AddChild<engine::UiNode>("Kept", Vec2{300, 100});
    kept->SetLocalPosition({200, -40});
    kept->layoutDirection = engine::LayoutDirection::LeftToRight;
    keptChild = &kept->AddChild<engine::Image>("KeptChild", "", Vec2{50, 50});
    keptChild->anchor = keptChild->pivot = {0.0f, 0.5f};
  }
  std::vector<engine::UiNode*> Widgets() const { return {panel, icon, count, price, band, fill, kept}; }
};

// Mirrored across the canvas's centre line.
engine::Rect Mirror(engine::Rect r) {
  return {{-r.max.x, r.min.y}, {-r.min.x, r.max.y}};
}

void ExpectNear(engine::Rect a, engine::Rect b, const std::string& what) {
  EXPECT_NEAR(a.min.x, b.min.x, 0.01f) << what;
  EXPECT_NEAR(a.max.x, b.max.x, 0.01f) << what;
  EXPECT_NEAR(a.min.y, b.min.y, 0.01f) << what;
  EXPECT_NEAR(a.max.y, b.max.y, 0.01f) << what;
}

TEST(UiLayoutTest, RightToLeftMirrorsEveryWidgetAndKeepsItsPositions) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  Row row(scene.Canvas());
  scene.game.Frames(1);
  std::vector<engine::Rect> ltr;
  std::vector<Vec2> positions;
  for (engine::UiNode* w : row.Widgets()) {
    ltr.push_back(w->CanvasRect());
    positions.push_back(w->LocalPosition());
  }
  const engine::Rect keptChildLtr = row.keptChild->CanvasRect();
  // Left to right, the row reads icon, count, price; the fill starts at the panel's left end.
  ASSERT_LT(row.icon->CanvasRect().max.x, row.count->CanvasRect().min.x);
  ASSERT_LT(row.count->CanvasRect().max.x, row.price->CanvasRect().min.x);
  ASSERT_NEAR(row.fill->CanvasRect().min.x, row.panel->CanvasRect().min.x + 6, 0.01f);

  scene.game.GetWorld().GetServices().rightToLeft = true;
  scene.game.Frames(1);
  for (std::size_t i = 0; i < ltr.size(); ++i) {
    engine::UiNode* w = row.Widgets()[i];
    ExpectNear(w->CanvasRect(), Mirror(ltr[i]), w->Name() + " stands mirrored");
    EXPECT_EQ(w->LocalPosition(), positions[i]) << w->Name() << " keeps the position code gave it";
  }
  EXPECT_GT(row.icon->CanvasRect().min.x, row.count->CanvasRect().max.x)
      << "the icon comes first, on the right";
  EXPECT_GT(row.count->CanvasRect().min.x, row.price->CanvasRect().max.x);
  EXPECT_NEAR(row.fill->CanvasRect().max.x, row.panel->CanvasRect().max.x - 6, 0.01f)
      << "the fill grows from the right end";
  EXPECT_TRUE(row.count->RightToLeft() && !row.kept->RightToLeft());
  // The kept subtree moves as a whole but its picture stays as drawn.
  const float shift = row.kept->CanvasRect().min.x - ltr[6].min.x;
  ExpectNear(
      row.keptChild->CanvasRect(),
      {{keptChildLtr.min.x + shift, keptChildLtr.min.y}, {keptChildLtr.max.x + shift, keptChildLtr.max.y}},
      "a child of a left-to-right subtree");

  // Back to left to right, everything stands where it stood.
  scene.game.GetWorld().GetServices().rightToLeft = false;
  scene.game.Frames(1);
  for (std::size_t i = 0; i < ltr.size(); ++i)
    ExpectNear(row.Widgets()[i]->CanvasRect(), ltr[i], row.Widgets()[i]->Name() + " back in place");
}

// Presses, world positions and sliders follow where a mirrored widget stands.
TEST(UiLayoutTest, MirroredWidgetsArePressedAndPlacedWhereTheyStand) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  scene.game.GetWorld().GetServices().rightToLeft = true;
  auto& panel = scene.Canvas().AddChild<engine::Image>("Panel", "", Vec2{800, 400});
  int clicks = 0;
  auto& button = panel.AddChild<engine::Button>("Left", "", Vec2{120, 120});
  button.SetLocalPosition({-300, 100});
  button.onClick.Add([&clicks] { ++clicks; });
  auto& slider = panel.AddChild<engine::Slider>("Slider", Vec2{600, 60});
  slider.SetLocalPosition({0, -100});
  scene.game.Frames(1);
  ASSERT_NEAR(button.CanvasRect().Centre().x, 300, 0.01f);

  scene.game.TapCanvas({-300, 100});
  EXPECT_EQ(clicks, 0) << "nothing stands at its left-to-right place";
  scene.game.TapCanvas({300, 100});
  EXPECT_EQ(clicks, 1);

  auto& marker = panel.AddChild<engine::Image>("Marker", "", Vec2{10, 10});
  marker.SetWorldPosition({250, 50});
  EXPECT_NEAR(marker.WorldPosition().x, 250, 0.01f);
  EXPECT_NEAR(marker.LocalPosition().x, -250, 0.01f) << "its left-to-right value";

  // The slider's minimum is at its right end.
  scene.game.TapCanvas({295, -100});
  EXPECT_NEAR(slider.NormalizedValue(), 0.0f, 0.01f);
  scene.game.TapCanvas({-295, -100});
  EXPECT_NEAR(slider.NormalizedValue(), 1.0f, 0.01f);
}

}  // namespace
}  // namespace velvoria

// A scroll view through the real input path: it follows a drag, flings on after a quick release and
// slows to a stop, pulls back elastically past its ends, keeps buttons in it from clicking when a press
// turns into a scroll, drives its scrollbar, and clips its rows, in the draw list and in the pixels.

#include <gtest/gtest.h>

#include "engine/render/RenderTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "ui/UiTestSupport.h"

namespace velvoria {
namespace {

using engine::Color;
using engine::Vec2;

constexpr int kRows = 20;
constexpr float kRowHeight = 100;
constexpr Color kRowColour = Color::Rgb(0xE04030);

// A view 600 x 800 at the centre of the canvas over 20 rows of 100 (2000 units of content), each row a
// button, with a scrollbar on its right.
struct List {
  engine::ScrollView* view;
  engine::Scrollbar* bar;
  int clicks = 0;
};

void MakeList(testing::UiScene& scene, List& list) {
  list.view = &scene.Canvas().AddChild<engine::ScrollView>("List", Vec2{600, 800});
  engine::UiNode& content = list.view->Content();
  content.size = {600, kRows * kRowHeight};
  for (int i = 0; i < kRows; ++i) {
    auto& row = content.AddChild<engine::Button>("Row" + std::to_string(i), "", Vec2{600, kRowHeight - 10});
    row.anchor = {0.5f, 1.0f};
    row.pivot = {0.5f, 1.0f};
    row.SetAnchoredPosition({0, -i * kRowHeight});
    row.color = kRowColour;
    row.onClick.Add([&list] { ++list.clicks; });
  }
  list.bar = &scene.Canvas().AddChild<engine::Scrollbar>("Bar", Vec2{30, 800});
  list.bar->SetLocalPosition({330, 0});
  list.view->SetVerticalScrollbar(list.bar);
  scene.game.Frames(1);
}

// The content's top edge, measured from the view's top edge (positive: scrolled down the list).
float Scrolled(const List& list) {
  return list.view->Content().CanvasRect().max.y - list.view->CanvasRect().max.y;
}

TEST(ScrollViewTest, FollowsADragAndAPressOnARowThatScrollsDoesNotClick) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  List list;
  MakeList(scene, list);
  ASSERT_FLOAT_EQ(Scrolled(list), 0.0f);

  scene.game.PressCanvas({0, -200});
  scene.game.Frames(1);
  for (int i = 1; i <= 10; ++i) {
    scene.game.MoveCanvas({0, -200 + 30.0f * i});
    scene.game.Frames(1);
  }
  EXPECT_NEAR(Scrolled(list), 300, 0.01) << "the content stays under the finger";
  scene.game.Frames(60);  // held still: the fling's speed fades out
  scene.game.ReleaseCanvas({0, 100});
  scene.game.Frames(30);
  EXPECT_NEAR(Scrolled(list), 300, 1.0);
  EXPECT_EQ(list.clicks, 0) << "the press on a row became a scroll";
  EXPECT_NEAR(list.view->NormalizedPosition().y, 1.0f - 300.0f / 1200.0f, 0.002f);
  EXPECT_NEAR(list.bar->Value(), list.view->NormalizedPosition().y, 1e-5f) << "the scrollbar follows";
  EXPECT_NEAR(list.bar->Size(), 800.0f / 2000.0f, 1e-5f);

  // A tap on a row (no movement) is a click.
  scene.game.TapCanvas({0, 0});
  EXPECT_EQ(list.clicks, 1);
}

TEST(ScrollViewTest, FlingsOnInRealTimeAfterAQuickReleaseAndSlowsToAStop) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  List list;
  MakeList(scene, list);
  // Stopped game time (the pause window) does not stop the interface.
  scene.game.GetWorld().GetTime().SetTimeScale(0.0f);
  scene.game.DragCanvas({0, -300}, {0, 0}, 6);  // 300 units in a tenth of a second
  const float atRelease = Scrolled(list);
  EXPECT_NEAR(atRelease, 300, 60);
  scene.game.Frames(12);
  const float later = Scrolled(list);
  EXPECT_GT(later, atRelease + 100) << "the fling goes on after the release";
  EXPECT_GT(list.view->Velocity().y, 0.0f);
  scene.game.Seconds(4);
  EXPECT_EQ(list.view->Velocity().y, 0.0f) << "it has slowed to a stop";
  const float stopped = Scrolled(list);
  EXPECT_GT(stopped, later);
  EXPECT_LE(stopped, 1200.0f + 0.01f) << "and rests within the list";
}

TEST(ScrollViewTest, PullsBackElasticallyWhenDraggedPastAnEnd) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  List list;
  MakeList(scene, list);
  scene.game.PressCanvas({0, 0});
  scene.game.Frames(1);
  for (int i = 1; i <= 10; ++i) {
    scene.game.MoveCanvas({0, -40.0f * i});  // 400 units down, past the top of the list
    scene.game.Frames(1);
  }
  const float pulled = -Scrolled(list);
  EXPECT_GT(pulled, 50) << "the content follows a little";
  EXPECT_LT(pulled, 300) << "but less and less";
  scene.game.ReleaseCanvas({0, -400});
  scene.game.Seconds(1);
  EXPECT_NEAR(Scrolled(list), 0, 0.5) << "back at the top";
}

TEST(ScrollViewTest, TheScrollbarScrollsTheView) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  List list;
  MakeList(scene, list);
  // The handle (the top 40 % of the bar) dragged all the way down.
  scene.game.DragCanvas({330, 300}, {330, -700}, 5);
  EXPECT_NEAR(list.bar->Value(), 0.0f, 1e-5f);
  EXPECT_NEAR(Scrolled(list), 1200, 0.5) << "the end of the list";
}

TEST(ScrollViewTest, ClipsItsRowsToTheView) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  List list;
  MakeList(scene, list);
  const engine::Rect view = list.view->CanvasRect();
  int rowCommands = 0;
  const engine::DrawList draws = scene.Draws();
  for (const engine::DrawCommand& c : draws.Commands()) {
    const auto* polygon = std::get_if<engine::PolygonDraw>(&c.shape);
    if (!polygon || !(polygon->color == kRowColour)) continue;
    ++rowCommands;
    ASSERT_TRUE(c.clip.has_value());
    EXPECT_EQ(c.clip->min, view.min);
    EXPECT_EQ(c.clip->max, view.max);
  }
  EXPECT_EQ(rowCommands, kRows);

  // In the picture: rows inside the view, the backdrop just outside it, above and below.
  scene.game.DragCanvas({0, -200}, {0, 100}, 10);
  scene.game.Seconds(3);
  engine::RenderTarget& target = *scene.game.GetEngine().Target();
  const engine::Camera& camera = scene.game.GetEngine().GetCamera();
  const auto at = [&](Vec2 canvas) {
    const Vec2 p = camera.CanvasToScreen(canvas);
    return target.ReadPixel(int(p.x), int(p.y));
  };
  // Three samples 20 units apart always meet a row somewhere the list is (rows have gaps of 10).
  const auto rowNear = [&](float y) {
    for (float dy : {0.0f, -20.0f, -40.0f}) {
      const Color c = at({0, y + dy});
      if (c.r > 200 && c.g < 90 && c.b < 80) return true;
    }
    return false;
  };
  ASSERT_GT(Scrolled(list), 200) << "rows lie above the view too";
  EXPECT_TRUE(rowNear(390));
  EXPECT_TRUE(rowNear(-350));
  EXPECT_FALSE(rowNear(460)) << "rows scrolled above the view are cut off";
  EXPECT_FALSE(rowNear(-410)) << "rows below the view are cut off";
}

}  // namespace
}  // namespace velvoria

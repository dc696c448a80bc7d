// Pointer routing through the real input path: presses reach the top-most widget, blockers and masks
// keep them from what lies under, clicks need the release on the pressed widget, and the back key goes
// to the top-most canvas that takes it.

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiInputRouter.h"
#include "ui/UiTestSupport.h"

namespace velvoria {
namespace {

using engine::Button;
using engine::Vec2;

// The tree owns the buttons and the pointers merely refer to them, so a Pair must not be used
// after its scene is gone.
struct Pair {
  Button* under;
  Button* over;
  int underClicks = 0;
  int overClicks = 0;
};

// Two buttons overlapping at (0, 0): "Under" first in the tree, "Over" drawn on it.
Pair MakePair(engine::UiNode& parent) {
  // Under spans x from -300 to 100 and Over from -100 to 300, so they share the strip from -100 to
  // 100, with the tap at (0, 0) in its middle. The pair is returned by value, so the caller adds
  // the click handlers, which must count into its own copy.
  Pair p;
  p.under = &parent.AddChild<Button>("Under", "", Vec2{400, 200});
  p.under->SetLocalPosition({-100, 0});
  p.over = &parent.AddChild<Button>("Over", "", Vec2{400, 200});
  p.over->SetLocalPosition({100, 0});
  return p;
}

// arrange changes one thing about a fresh pair before the tap. Expected counts of 0 and 0 mean
// that something took the press without a click, which differs from letting it through to Under.
struct RoutingCase {
  const char* what;
  std::function<void(testing::UiScene&, Pair&)> arrange;
  int underClicks;
  int overClicks;
};

TEST(UiInputTest, APressGoesToTheTopMostWidgetThatTakesIt) {
  const RoutingCase cases[] = {
      {"the later sibling is drawn on top", [](testing::UiScene&, Pair&) {}, 0, 1},
      {"an own sorting order lifts the earlier one",
       [](testing::UiScene&, Pair& p) {
         // The flag and the number are set together: the flag gives the widget a sorting order of
         // its own, and 5 is that order.
         p.under->overrideSorting = true;
         p.under->sortingOrder = 5;
       },
       1, 0},
      {"a hidden widget lets the press through", [](testing::UiScene&, Pair& p) { p.over->visible = false; },
       1, 0},
      {"a widget with input off lets it through",
       [](testing::UiScene&, Pair& p) { p.over->inputEnabled = false; }, 1, 0},
      {"an inactive widget lets it through", [](testing::UiScene&, Pair& p) { p.over->SetActive(false); }, 1,
       0},
      {"a blocker over both takes it",
       [](testing::UiScene& s, Pair&) { s.Canvas().AddChild<engine::InputBlocker>(); }, 0, 0},
      {"a disabled button keeps it from the one under it",
       [](testing::UiScene&, Pair& p) { p.over->SetInteractable(false); }, 0, 0},
      {"a canvas in a higher layer lies on top",
       [](testing::UiScene& s, Pair&) {
         // This canvas is a sibling of the test's canvas, not a child, so it is the layer that
         // decides which of the two gets the press.
         auto& upper = s.game.GetWorld().SceneRoot().AddChild<engine::UiCanvas>("Upper");
         upper.sortingLayer = 10;
         upper.AddChild<engine::InputBlocker>();
       },
       0, 0},
  };
  for (const RoutingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case keeps blockers, hidden widgets and counts from carrying over.
    testing::UiScene scene;
    ASSERT_TRUE(scene.Ready());
    Pair pair = MakePair(scene.Canvas());
    pair.under->onClick.Add([&] { ++pair.underClicks; });
    pair.over->onClick.Add([&] { ++pair.overClicks; });
    c.arrange(scene, pair);
    // A frame passes first, so that the tap meets the arranged tree after it has been laid out.
    scene.game.Frames(1);
    scene.game.TapCanvas({0, 0});
    EXPECT_EQ(pair.underClicks, c.underClicks);
    EXPECT_EQ(pair.overClicks, c.overClicks);
  }
}

// Three gestures share one counter, so the expected values are running totals: 0, then 1, then
// still 1.
TEST(UiInputTest, AClickNeedsTheReleaseOnThePressedButton) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  auto& button = scene.Canvas().AddChild<Button>("Button", "", Vec2{300, 150});
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });
  scene.game.Frames(1);

  // A frame runs after each pointer step here, so that press, move and release are handled one at
  // a time and the state between them can be checked.
  scene.game.PressCanvas({0, 0});
  scene.game.Frames(1);
  EXPECT_TRUE(button.IsHeld());
  // The button reaches 75 units up from the centre, so y = 400 is well outside it.
  scene.game.MoveCanvas({0, 400});
  scene.game.Frames(1);
  EXPECT_FALSE(button.IsHeld()) << "held, but the pointer has left it";
  scene.game.ReleaseCanvas({0, 400});
  scene.game.Frames(1);
  EXPECT_EQ(clicks, 0) << "released away from the button";

  // Leaving and coming back before letting go still clicks.
  scene.game.PressCanvas({0, 0});
  scene.game.Frames(1);
  scene.game.MoveCanvas({0, 400});
  scene.game.Frames(1);
  // This point is on the button but not where the press began: the release has to hit the same
  // widget, not the same spot.
  scene.game.MoveCanvas({20, 10});
  scene.game.Frames(1);
  scene.game.ReleaseCanvas({20, 10});
  scene.game.Frames(1);
  EXPECT_EQ(clicks, 1);

  // A press that began elsewhere and is released on the button is no click either.
  scene.game.PressCanvas({0, 600});
  scene.game.Frames(1);
  scene.game.MoveCanvas({0, 0});
  scene.game.Frames(1);
  scene.game.ReleaseCanvas({0, 0});
  scene.game.Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST(UiInputTest, TheRouterTellsWhetherAPressLandedOnTheInterface) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  scene.Canvas().AddChild<Button>("Button", "", Vec2{300, 150});
  scene.game.Frames(1);
  // The router is looked up in the world, and the test stops on null because the pointer is used
  // from here on.
  engine::UiInputRouter* router = engine::UiInputRouter::Find(scene.game.GetWorld());
  ASSERT_NE(router, nullptr);

  // The point lies above the button's top edge at y = 75. The canvas itself is there, but an empty
  // canvas does not count as interface.
  scene.game.PressCanvas({0, 500});
  scene.game.Frames(1);
  EXPECT_FALSE(router->PointerOnInterface()) << "the board's part of the screen";
  scene.game.ReleaseCanvas({0, 500});
  scene.game.Frames(1);

  scene.game.PressCanvas({0, 0});
  scene.game.Frames(1);
  EXPECT_TRUE(router->PointerOnInterface());
  EXPECT_EQ(router->Pressed(), scene.game.Find("Button"));
  scene.game.ReleaseCanvas({0, 0});
  scene.game.Frames(1);
  // The answer belongs to a press in progress, so it is false again after the release even though
  // the pointer is still over the button.
  EXPECT_FALSE(router->PointerOnInterface());
}

TEST(UiInputTest, AButtonThatGoesAwayMidPressNeverClicks) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  auto& button = scene.Canvas().AddChild<Button>("Button", "", Vec2{300, 150});
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });
  scene.game.Frames(1);
  scene.game.PressCanvas({0, 0});
  scene.game.Frames(1);
  // One hidden frame is enough to drop the press. The button is shown again before the release, so
  // the release lands on a visible button at the same point and would click if the press were
  // still remembered.
  button.visible = false;
  scene.game.Frames(1);
  button.visible = true;
  scene.game.ReleaseCanvas({0, 0});
  scene.game.Frames(1);
  EXPECT_EQ(clicks, 0);
}

// Both canvases count their calls. A canvas that returns false passes the key on, so both are
// called; a hidden one is not asked at all.
TEST(UiInputTest, TheBackKeyGoesToTheTopMostCanvasThatTakesIt) {
  struct Case {
    bool upperTakes;
    bool upperVisible;
    int upperCalls, lowerCalls;
  };
  for (const Case& c : {Case{true, true, 1, 0}, Case{false, true, 1, 1}, Case{true, false, 0, 1}}) {
    SCOPED_TRACE(::testing::Message() << "upper takes " << c.upperTakes << ", visible " << c.upperVisible);
    testing::UiScene scene;
    ASSERT_TRUE(scene.Ready());
    int upperCalls = 0, lowerCalls = 0;
    scene.Canvas().onBack = [&] {
      ++lowerCalls;
      return true;
    };
    // The overlay hangs from the persistent root and the other canvas from the scene, so the layer
    // has to order canvases across both roots.
    auto& upper = scene.game.GetWorld().PersistentRoot().AddChild<engine::UiCanvas>("Overlay");
    upper.sortingLayer = 50;
    upper.visible = c.upperVisible;
    upper.onBack = [&, takes = c.upperTakes] {
      ++upperCalls;
      return takes;
    };
    scene.game.Frames(1);
    scene.game.Back();
    scene.game.Frames(1);
    EXPECT_EQ(upperCalls, c.upperCalls);
    EXPECT_EQ(lowerCalls, c.lowerCalls);
    // The overlay's handler refers to counters local to this pass, and the persistent root does
    // not belong to the test's scene, so the overlay is removed here explicitly.
    upper.Destroy();
  }
}

}  // namespace
}  // namespace velvoria

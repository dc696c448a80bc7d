// The keyboard's focus on the interface through the real input path: Tab and Shift+Tab go round the
// buttons a press could reach in reading order and never land on a disabled, hidden, covered or
// off-screen one; the arrows go to the nearest button that way; Enter presses the focused button as a
// click does; the ring shows with the keys and hides when the pointer moves.

#include <gtest/gtest.h>

#include <map>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiInputRouter.h"
#include "ui/UiTestSupport.h"

namespace velvoria {
namespace {

using engine::Button;
using engine::Vec2;

// Click counts by button name. The callbacks that AddButtons adds keep a reference to the board,
// so it must still exist whenever a key or press can reach a button.
struct Board {
  std::map<std::string, int> clicks;
};

// Seven buttons: A B on top, C and a disabled D below them, a hidden E, an F under a covering picture
// and a G far off the screen.
void AddButtons(engine::UiNode& canvas, Board& board) {
  const std::pair<const char*, Vec2> places[] = {{"A", {-300, 300}}, {"B", {300, 300}}, {"C", {-300, 0}},
                                                 {"D", {300, 0}},    {"E", {0, -300}},  {"F", {0, -600}},
                                                 {"G", {0, 3000}}};
  for (const auto& [name, at] : places) {
    auto& button = canvas.AddChild<Button>(name, "", Vec2{240, 120});
    button.SetLocalPosition(at);
    // The name is copied into the callback as a string of its own, while the board is held by
    // reference. A name that was never clicked has no entry in the map until a test reads it with
    // [].
    button.onClick.Add([&board, n = std::string(name)] { ++board.clicks[n]; });
  }
  dynamic_cast<Button*>(canvas.Find("D"))->SetInteractable(false);
  dynamic_cast<Button*>(canvas.Find("E"))->visible = false;
  auto& cover = canvas.AddChild<engine::Image>("Cover", "", Vec2{300, 200});
  // The cover takes F's position and is 60 wider and 80 taller than the 240 by 120 button, so no
  // edge of F is left to press.
  cover.SetLocalPosition({0, -600});
  cover.raycastTarget = true;
}

// Gives the empty string both when nothing has the focus and when there is no router, so a test
// that expects "" should first have seen a real name.
std::string FocusedName(testing::UiScene& scene) {
  const engine::UiInputRouter* router = engine::UiInputRouter::Find(scene.game.GetWorld());
  const engine::UiNode* focused = router ? router->Focus().Focused() : nullptr;
  return focused ? focused->Name() : "";
}

TEST(FocusNavigatorTest, TabGoesRoundTheReachableButtonsInReadingOrder) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  Board board;
  AddButtons(scene.Canvas(), board);
  scene.game.Frames(1);
  struct Step {
    bool shift;
    const char* focused;
  };
  // The focus carries over from step to step. Four Tabs give A, B, C and then wrap to A; the first
  // Shift+Tab wraps the other way, from A back to C. D, E, F and G never appear.
  const Step steps[] = {{false, "A"}, {false, "B"}, {false, "C"}, {false, "A"},
                        {true, "C"},  {true, "B"},  {true, "A"}};
  for (const Step& s : steps) {
    scene.game.Key("Tab", s.shift);
    scene.game.Frames(1);
    EXPECT_EQ(FocusedName(scene), s.focused) << (s.shift ? "Shift+Tab" : "Tab");
  }
}

TEST(FocusNavigatorTest, ArrowsGoToTheNearestButtonThatWayAndEnterPressesIt) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  Board board;
  AddButtons(scene.Canvas(), board);
  scene.game.Frames(1);
  struct Step {
    const char* key;
    const char* focused;
    const char* why;
  };
  // Each step starts where the one before ended, so the order matters. Down from B at (300, 300)
  // would meet D at (300, 0), but D is disabled, so the focus goes to C at (-300, 0), 600 to the
  // side. The last step must end on A, the button the presses below count.
  const Step steps[] = {
      {"Down", "A", "the first arrow shows the focus on the first button"},
      {"Right", "B", "beside it"},
      {"Down", "C", "the disabled D below is passed over"},
      {"Left", "C", "nothing that way: it stays"},
      {"Down", "C", "the hidden E and the covered F are not there to go to"},
      {"Up", "A", "straight up"},
  };
  for (const Step& s : steps) {
    scene.game.Key(s.key);
    scene.game.Frames(1);
    EXPECT_EQ(FocusedName(scene), s.focused) << s.key << ": " << s.why;
  }
  scene.game.Key("Return");
  scene.game.Frames(1);
  scene.game.Key("space");
  scene.game.Frames(1);
  EXPECT_EQ(board.clicks["A"], 2) << "Enter and Space press it";
  // The line above has already made A's entry, so a size of 1 means no other button was clicked.
  EXPECT_EQ(board.clicks.size(), 1u);
}

TEST(FocusNavigatorTest, TheRingShowsWithTheKeysAndHidesWhenThePointerMoves) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  Board board;
  AddButtons(scene.Canvas(), board);
  scene.game.Frames(1);
  engine::UiInputRouter* router = engine::UiInputRouter::Find(scene.game.GetWorld());
  ASSERT_NE(router, nullptr);
  EXPECT_FALSE(router->Focus().RingShown());
  scene.game.Key("Tab");
  scene.game.Frames(2);
  ASSERT_TRUE(router->Focus().RingShown());
  const auto* ring = dynamic_cast<engine::UiNode*>(scene.game.Find("FocusRing"));
  ASSERT_NE(ring, nullptr);
  const engine::Rect around = ring->CanvasRect();
  const engine::Rect button = dynamic_cast<engine::UiNode*>(scene.Canvas().Find("A"))->CanvasRect();
  // Canvas y grows upwards, so these two checks compare the left and the top edges.
  EXPECT_LT(around.min.x, button.min.x);
  EXPECT_GT(around.max.y, button.max.y) << "the ring stands around the focused button";
  // A point clear of all the buttons and the cover, so the pointer's movement alone hides the
  // ring.
  scene.game.MoveCanvas({400, -800});
  scene.game.Frames(2);
  EXPECT_FALSE(router->Focus().RingShown());
  // The focus is kept: the next key shows it where it was.
  scene.game.Key("Right");
  scene.game.Frames(2);
  // B shows that the focus stayed on A while the ring was hidden: with no focus, the first arrow
  // would have landed on A.
  EXPECT_EQ(FocusedName(scene), "B");
  EXPECT_TRUE(router->Focus().RingShown());
}

TEST(FocusNavigatorTest, LeftAndRightMoveAFocusedSliderAndUpAndDownLeaveIt) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  auto& slider = scene.Canvas().AddChild<engine::Slider>("Volume");
  slider.SetLocalPosition({0, 300});
  slider.SetValue(0.5f);
  auto& button = scene.Canvas().AddChild<Button>("Below", "", Vec2{240, 120});
  button.SetLocalPosition({0, -100});
  scene.game.Frames(1);
  scene.game.Key("Tab");
  scene.game.Frames(1);
  ASSERT_EQ(FocusedName(scene), "Volume");
  // An arrow moves the value by 0.1: from 0.5 to 0.6, 0.7 and back to 0.6. The sums are floats,
  // hence the tolerance in the comparison.
  const std::pair<const char*, float> steps[] = {{"Right", 0.6f}, {"Right", 0.7f}, {"Left", 0.6f}};
  for (const auto& [key, value] : steps) {
    scene.game.Key(key);
    scene.game.Frames(1);
    EXPECT_NEAR(slider.Value(), value, 1e-4) << key;
    EXPECT_EQ(FocusedName(scene), "Volume") << key;
  }
  scene.game.Key("Down");
  scene.game.Frames(1);
  EXPECT_EQ(FocusedName(scene), "Below");
  // Only the slider and the button can take the focus here, so with the slider disabled Tab comes
  // round to the button it started from.
  slider.interactable = false;
  scene.game.Key("Tab");
  scene.game.Frames(1);
  EXPECT_EQ(FocusedName(scene), "Below") << "a disabled slider takes no focus";
}

TEST(FocusNavigatorTest, AFocusedButtonThatIsDisabledLosesTheFocus) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  Board board;
  AddButtons(scene.Canvas(), board);
  scene.game.Frames(1);
  scene.game.Key("Tab");
  scene.game.Frames(1);
  ASSERT_EQ(FocusedName(scene), "A");
  dynamic_cast<Button*>(scene.Canvas().Find("A"))->SetInteractable(false);
  // No frame runs between disabling A and this key, so Enter arrives while A was the last button
  // focused. The press must count nothing, and the focus must be gone after the frame.
  scene.game.Key("Return");
  scene.game.Frames(1);
  EXPECT_EQ(board.clicks["A"], 0) << "a disabled button is never pressed";
  EXPECT_EQ(FocusedName(scene), "");
}

}  // namespace
}  // namespace velvoria

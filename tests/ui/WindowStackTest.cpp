// The window framework through the real input path: a window shown from the top, a second stacked over
// it from the right, the back key closing them in order; requests while a window moves are dropped,
// while a hide and a show in the same frame are both accepted; the dimming background fades in real
// time while game time stands still; the button press delays the action by about 0.16 s and keeps
// other presses and the back key out.

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/ui/ButtonAnimation.h"
#include "game/ui/SceneMenu.h"
#include "ui/UiTestSupport.h"

namespace velvoria {
namespace {

using engine::Vec2;

class TestWindow : public AnimatedWindow {
 public:
  TestWindow(std::string name, std::string className)
      : AnimatedWindow(std::move(name), {800, 900}), className_(std::move(className)) {}
  std::string_view ClassName() const override { return className_; }

 private:
  std::string className_;
};

class TestMenu : public SceneMenu {
 public:
  TestMenu() : SceneMenu("TestMenu") {}
  int firstOpenings = 0, lastClosings = 0, accepted = 0;

 protected:
  void OnWindowRequestAccepted() override { ++accepted; }
  void OnFirstWindowOpening() override { ++firstOpenings; }
  void OnLastWindowClosed() override { ++lastClosings; }
};

// A scene with two buttons on the canvas (Open at (0, -600), Other at (300, -600)), the dimming
// background, two windows and the menu; window A holds a button Next at its centre that stacks B, and
// Again at (0, 300) that shows A itself once more.
struct Rig {
  explicit Rig(testing::UiScene& s) : scene(s) {
    engine::UiCanvas& canvas = scene.Canvas();
    AddAnimatedButton(canvas, "Open", "ui_button_gold", {300, 140}, [this] {
      ++opened;
      openedAtFrame = Frame();
      menu->ShowWindow(*a);
    }).SetLocalPosition({-200, -600});
    AddAnimatedButton(canvas, "Other", "ui_button_blue", {300, 140}, [this] {
      ++others;
    }).SetLocalPosition({200, -600});
    background = &canvas.AddChild<UIBackground>();
    a = &canvas.AddChild<TestWindow>("A", "WindowA");
    b = &canvas.AddChild<TestWindow>("B", "WindowB");
    AddAnimatedButton(*a, "Next", "ui_button_green", {300, 140}, [this] { menu->ShowWindow(*b); });
    AddAnimatedButton(*a, "Again", "ui_button_blue", {300, 140}, [this] {
      menu->ShowWindow(*a);
    }).SetLocalPosition({0, 300});
    menu = &canvas.AddChild<TestMenu>();
    menu->background = background;
    menu->HoldWindow(*a);
    menu->HoldWindow(*b);
    menu->AnswerBackKeyOf(canvas);
    scene.game.Frames(1);
  }
  std::int64_t Frame() { return scene.game.GetWorld().GetTime().FrameCount(); }
  std::string State(const AnimatedWindow& w) { return w.animator->GetCurrentStateName(); }
  void Settle() { scene.game.Seconds(0.6); }

  testing::UiScene& scene;
  TestMenu* menu;
  UIBackground* background;
  TestWindow* a;
  TestWindow* b;
  int opened = 0, others = 0;
  std::int64_t openedAtFrame = 0;
};

TEST(WindowStackTest, ShownFromTheTopStackedFromTheRightAndClosedInOrderByTheBackKey) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  Rig rig(scene);
  EXPECT_EQ(rig.State(*rig.a), "NotActive");
  EXPECT_FALSE(rig.a->visible) << "windows start hidden";

  scene.game.TapCanvas({-200, -600});
  scene.game.Seconds(0.2);  // the press plays, then the action
  ASSERT_EQ(rig.opened, 1);
  EXPECT_EQ(rig.State(*rig.a), "ShowTop");
  EXPECT_TRUE(rig.menu->IsWindowsMoving());
  EXPECT_GT(rig.a->LocalPosition().y, 100) << "coming down from above";
  rig.Settle();
  EXPECT_EQ(rig.State(*rig.a), "Active");
  EXPECT_EQ(rig.a->LocalPosition(), (Vec2{0, 0}));
  EXPECT_EQ(rig.menu->Stack(), (std::vector<AnimatedWindow*>{rig.a}));
  EXPECT_EQ(rig.a->SetUpCount(), 1);

  scene.game.TapCanvas({0, 0});  // Next, on window A
  scene.game.Seconds(0.2);
  EXPECT_EQ(rig.State(*rig.a), "HideLeft");
  EXPECT_EQ(rig.State(*rig.b), "ShowRight");
  EXPECT_GT(rig.b->LocalPosition().x, 0) << "coming in from the right";
  rig.Settle();
  EXPECT_EQ(rig.State(*rig.a), "NotActive");
  EXPECT_EQ(rig.State(*rig.b), "Active");
  EXPECT_EQ(rig.menu->Stack(), (std::vector<AnimatedWindow*>{rig.a, rig.b}));

  scene.game.Back();
  scene.game.Frames(2);
  EXPECT_EQ(rig.State(*rig.b), "HideRight");
  EXPECT_EQ(rig.State(*rig.a), "ShowLeft") << "the earlier window comes back from the left";
  rig.Settle();
  EXPECT_EQ(rig.State(*rig.a), "Active");
  EXPECT_EQ(rig.State(*rig.b), "NotActive");
  EXPECT_EQ(rig.a->SetUpCount(), 2) << "and its set-up runs again";

  scene.game.Back();
  scene.game.Frames(2);
  EXPECT_EQ(rig.State(*rig.a), "HideTop");
  EXPECT_TRUE(rig.background->hideAnim);
  rig.Settle();
  EXPECT_EQ(rig.State(*rig.a), "NotActive");
  EXPECT_FALSE(rig.background->ActiveSelf()) << "faded out and switched off";
  EXPECT_TRUE(rig.menu->Stack().empty());
  EXPECT_EQ(rig.menu->firstOpenings, 1);
  EXPECT_EQ(rig.menu->lastClosings, 1);
  EXPECT_EQ(rig.menu->accepted, 2);

  scene.game.Back();  // nothing left to close
  scene.game.Frames(2);
  EXPECT_EQ(rig.State(*rig.a), "NotActive");
  EXPECT_EQ(rig.menu->lastClosings, 1);
}

// A button that shows the window on top again stacks it a second time: the window is told to hide to
// the left and to show from the right in one frame, and must come back, not stay hidden.
TEST(WindowStackTest, TheWindowOnTopShownAgainSlidesOutAndBackIn) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  Rig rig(scene);
  scene.game.TapCanvas({-200, -600});
  scene.game.Seconds(0.2);
  rig.Settle();
  ASSERT_EQ(rig.State(*rig.a), "Active");

  scene.game.TapCanvas({0, 300});  // Again, on window A
  scene.game.Seconds(0.2);
  EXPECT_EQ(rig.State(*rig.a), "HideLeft") << "out to the left first";
  EXPECT_TRUE(rig.menu->IsWindowsMoving());
  rig.Settle();
  EXPECT_EQ(rig.State(*rig.a), "Active") << "then back in from the right";
  EXPECT_TRUE(rig.a->visible);
  EXPECT_EQ(rig.a->LocalPosition(), (Vec2{0, 0}));
  EXPECT_EQ(rig.menu->Stack(), (std::vector<AnimatedWindow*>{rig.a, rig.a}));

  // Closing the upper copy hides it to the right and shows the one below, the same window, again.
  scene.game.Back();
  scene.game.Frames(2);
  rig.Settle();
  EXPECT_EQ(rig.State(*rig.a), "Active");
  EXPECT_EQ(rig.menu->Stack(), (std::vector<AnimatedWindow*>{rig.a}));
  scene.game.Back();
  scene.game.Frames(2);
  rig.Settle();
  EXPECT_EQ(rig.State(*rig.a), "NotActive");
  EXPECT_TRUE(rig.menu->Stack().empty());
}

TEST(WindowStackTest, RequestsWhileAWindowMovesAreDropped) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  Rig rig(scene);
  rig.menu->ShowWindow(*rig.a);
  scene.game.Frames(3);
  ASSERT_TRUE(rig.menu->IsWindowsMoving());
  rig.menu->ShowWindow(*rig.b);  // refused, not queued
  scene.game.Back();             // the back key too
  scene.game.Frames(1);
  rig.Settle();
  EXPECT_EQ(rig.State(*rig.a), "Active");
  EXPECT_EQ(rig.State(*rig.b), "NotActive");
  EXPECT_EQ(rig.menu->Stack(), (std::vector<AnimatedWindow*>{rig.a}));
  EXPECT_EQ(rig.b->SetUpCount(), 0);

  // A hide and a show in one frame: the hiding window still rests in "Active" until its animator's
  // next update, so the show is accepted.
  rig.menu->CloseCurrentWindow();
  rig.menu->ShowWindow(*rig.b);
  scene.game.Frames(1);
  EXPECT_EQ(rig.State(*rig.a), "HideTop");
  EXPECT_EQ(rig.State(*rig.b), "ShowTop") << "the stack was empty again, so it came from the top";
  rig.Settle();
  EXPECT_EQ(rig.menu->Stack(), (std::vector<AnimatedWindow*>{rig.b}));
}

TEST(WindowStackTest, ADirectionWithoutAnAnimationMovesNothingButStillSetsUp) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  Rig rig(scene);
  struct Case {
    WinAnimDirection direction;
    bool show;
  };
  for (const Case& c : {Case{WinAnimDirection::FROM_BOTTOM, true}, Case{WinAnimDirection::TO_TOP, true},
                        Case{WinAnimDirection::FROM_TOP, false}}) {
    const int setUps = rig.a->SetUpCount();
    c.show ? rig.a->ShowWindow(c.direction) : rig.a->HideWindow(c.direction);
    scene.game.Frames(2);
    EXPECT_EQ(rig.State(*rig.a), "NotActive") << int(c.direction);
    EXPECT_EQ(rig.a->SetUpCount(), setUps + (c.show ? 1 : 0)) << int(c.direction);
  }
  // The menu's directional operations are the window's own calls.
  rig.menu->AppearFromLeft(*rig.a);
  scene.game.Frames(1);
  EXPECT_EQ(rig.State(*rig.a), "ShowLeft");
  rig.Settle();
  rig.menu->HideToRight(*rig.a);
  scene.game.Frames(1);
  EXPECT_EQ(rig.State(*rig.a), "HideRight");
}

TEST(WindowStackTest, TheBackgroundFadesInRealTimeWhileGameTimeIsStopped) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  Rig rig(scene);
  scene.game.GetWorld().GetTime().SetTimeScale(0.0f);
  const double gameTime = scene.game.GetWorld().GetTime().GameTime();
  EXPECT_FALSE(rig.background->ActiveSelf()) << "inactive until the first Show";
  rig.menu->ShowWindow(*rig.a);
  const double start = scene.game.GetWorld().GetTime().RealtimeSinceStartup();
  scene.game.Frames(6);  // 0.1 s: 0.3 of alpha
  EXPECT_NEAR(rig.background->color.Alpha(), 0.3f, 0.02f);
  scene.game.Frames(12);
  EXPECT_NEAR(rig.background->color.Alpha(), 0.77f, 0.003f) << "at its most";
  EXPECT_FALSE(rig.background->showAnim);
  EXPECT_EQ(scene.game.GetWorld().GetTime().GameTime(), gameTime) << "no game time has passed";
  EXPECT_GT(scene.game.GetWorld().GetTime().RealtimeSinceStartup(), start + 0.25);
  rig.Settle();
  EXPECT_EQ(rig.State(*rig.a), "Active") << "windows run on real time too";

  rig.menu->CloseCurrentWindow();
  scene.game.Frames(12);  // 0.2 s: down to 0.17
  EXPECT_NEAR(rig.background->color.Alpha(), 0.17f, 0.02f);
  EXPECT_TRUE(rig.background->ActiveSelf());
  scene.game.Frames(6);
  EXPECT_NEAR(rig.background->color.Alpha(), 0.01f, 0.003f);
  EXPECT_FALSE(rig.background->ActiveSelf());
  EXPECT_EQ(rig.background->color.r, 0x0E) << "only the alpha changes";
}

TEST(WindowStackTest, ThePressDelaysTheActionAndKeepsOtherPressesAndTheBackKeyOut) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  Rig rig(scene);
  scene.game.GetWorld().GetTime().SetTimeScale(0.0f);  // presses run on real time
  scene.game.PressCanvas({-200, -600});
  scene.game.Frames(1);
  scene.game.ReleaseCanvas({-200, -600});
  scene.game.Frames(1);
  const std::int64_t clicked = rig.Frame();
  EXPECT_TRUE(ButtonAnimation::AnimationOn);
  // A second press, on another button, and the back key during the press are ignored.
  scene.game.TapCanvas({200, -600});
  scene.game.Back();
  scene.game.Frames(1);
  EXPECT_LT(scene.Canvas().Find("Open")->LocalScale().x, 1.0f) << "the pressed button shrinks";
  EXPECT_EQ(rig.opened, 0);
  scene.game.Seconds(0.3);
  EXPECT_EQ(rig.opened, 1);
  EXPECT_EQ(rig.others, 0);
  EXPECT_FALSE(ButtonAnimation::AnimationOn);
  EXPECT_EQ(scene.Canvas().Find("Open")->LocalScale().x, 1.0f);
  // 0.2 of scale down and up at 2.5 a second: ten frames at 60 a second.
  const double delay = double(rig.openedAtFrame - clicked) / 60.0;
  EXPECT_NEAR(delay, 0.16, 0.02);
}

TEST(WindowStackTest, APressCutShortOrAnySceneLoadLeavesNoButtonLocked) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  Rig rig(scene);
  scene.game.TapCanvas({200, -600});
  ASSERT_TRUE(ButtonAnimation::AnimationOn);
  scene.Canvas().Find("Other")->SetActive(false);  // hidden in the middle of its press
  EXPECT_FALSE(ButtonAnimation::AnimationOn);
  scene.game.TapCanvas({-200, -600});
  scene.game.Seconds(0.3);
  EXPECT_EQ(rig.opened, 1) << "other buttons still press";

  ButtonAnimation::AnimationOn = true;  // a press interrupted by a scene change
  scene.game.GetWorld().Scenes().LoadScene(testing::UiScene::kSceneIndex);
  scene.game.Frames(1);
  EXPECT_FALSE(ButtonAnimation::AnimationOn);
}

}  // namespace
}  // namespace velvoria

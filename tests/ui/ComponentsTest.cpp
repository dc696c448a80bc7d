// The interface animation components with their defaults: the pop, the pulse, sprite sequences, the
// fixed-height icon, the two panel tweens, delayed destruction, the spinner, the fake scrollbar and the
// trail's drawing order; game-time components stop while the game is paused, the popup does not.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Components.h"
#include "engine/core/NodeRef.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Components.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "ui/UiTestSupport.h"

namespace velvoria {
namespace {

using engine::Vec2;

TEST(ComponentsTest, ScaleAnimationPopsToItsPeakAndBackThenRemovesItself) {
  struct Case {
    // The peak is 1.4 times the icon's own scale: 1.0 rises to 1.4 and 0.5 to 0.7. The second case
    // is needed because at 1.0 a relative and an absolute peak look the same, and so do a scale
    // and its square.
    float scale;
    float peak;
  };
  for (const Case& c : {Case{1.0f, 1.4f}, Case{0.5f, 0.7f}}) {
    SCOPED_TRACE(c.scale);
    testing::UiScene scene;
    ASSERT_TRUE(scene.Ready());
    auto& icon = scene.Canvas().AddChild<engine::Image>("Icon");
    icon.SetLocalScale(c.scale);
    auto& pop = icon.AddChild<engine::ScaleAnimation>();  // animateOnStart: the pop starts at once
    EXPECT_TRUE(pop.animationInProgress);
    float highest = 0;
    // Frames are the clock here, 60 to a second. From 1.0 the way is 0.4 up and 0.4 back at 2.5 a
    // second, 0.32 s; from 0.5 it is 0.16 s.
    int frames = 0;
    // The component's removal ends the loop. The cap of 120 frames, two seconds, keeps a pop that
    // never finishes from hanging the test.
    while (icon.FindChildOfType<engine::ScaleAnimation>() && frames < 120) {
      if (frames == 5) pop.Animate();  // while running: no restart
      scene.game.Frames(1);
      highest = std::max(highest, icon.LocalScale().x);
      ++frames;
    }
    EXPECT_NEAR(highest, c.peak, 1e-4f);
    EXPECT_EQ(icon.LocalScale(), (Vec2{c.scale, c.scale})) << "back where it was, not squared";
    EXPECT_FALSE(icon.IsDestroyed()) << "the object stays";
    // (peak - s) up and back at 2.5 a second, plus the frame that removes it.
    EXPECT_NEAR(frames / 60.0, 2 * (c.peak - c.scale) / 2.5, 0.04);
  }
}

TEST(ComponentsTest, PulsatingSwingsBetweenItsBoundsOnGameTime) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  auto& star = scene.Canvas().AddChild<engine::Image>("Star");
  auto& pulse = star.AddChild<engine::Pulsating>();
  // Both start at 1, between the two bounds, so they move only as far as the star really swings.
  float low = 1, high = 1;
  for (int i = 0; i < 60 * 5; ++i) {
    scene.game.Frames(1);
    low = std::min(low, star.LocalScale().x);
    high = std::max(high, star.LocalScale().x);
    EXPECT_EQ(star.LocalScale().x, star.LocalScale().y);
  }
  // Exact comparison on purpose: the swing must stop on its bounds and not overshoot by part of a
  // frame's step.
  EXPECT_EQ(low, 0.9f);
  EXPECT_EQ(high, 1.1f);
  // Direction and scale are noted before time stops; after 30 frames at scale 0 both must be as
  // they were.
  const bool down = pulse.scaleDown;
  const float held = star.LocalScale().x;
  scene.game.GetWorld().GetTime().SetTimeScale(0.0f);
  scene.game.Frames(30);
  EXPECT_EQ(star.LocalScale().x, held) << "paused";
  EXPECT_EQ(pulse.scaleDown, down);
}

TEST(ComponentsTest, EffectAnimationShowsItsSpritesThenEndsAsToldAndRestartsWhenEnabled) {
  struct Case {
    bool loop;
    bool destroy;
    const char* what;
  };
  for (const Case& c :
       {Case{false, true, "destroyed"}, Case{false, false, "switched off"}, Case{true, true, "looping"}}) {
    SCOPED_TRACE(c.what);
    testing::UiScene scene;
    ASSERT_TRUE(scene.Ready());
    auto& flash = scene.Canvas().AddChild<engine::SpriteRenderer>("Flash");
    // Switched off while the effect is added and set up, so that the sprite list and the flags are
    // in place when SetActive(true) starts the sequence.
    flash.SetActive(false);
    auto& effect = flash.AddChild<engine::EffectAnimation>();
    effect.AnimSprList = {"explosion_1", "explosion_2", "explosion_3", "explosion_4"};
    effect.Loop = c.loop;
    effect.destroyAfterAnimation = c.destroy;
    flash.SetActive(true);
    // Tells whether the node still exists. In the destroying case the plain reference dangles
    // after the last frames, so only this may be asked there.
    const engine::NodeRef<engine::SpriteRenderer> alive(flash);
    EXPECT_EQ(flash.sprite, "explosion_1");
    // The counts stay clear of the 0.1 s borders: 7 frames are 0.117 s, the second sprite; 19 are
    // 0.317 s, the fourth; 25 are 0.417 s, just past the full pass of 0.4 s.
    scene.game.Frames(7);  // 0.4 s / 4 sprites: 0.1 s each
    EXPECT_EQ(flash.sprite, "explosion_2");
    scene.game.Frames(12);
    EXPECT_EQ(flash.sprite, "explosion_4");
    scene.game.Frames(6);  // one pass is over
    if (c.loop) {
      ASSERT_TRUE(alive);
      EXPECT_TRUE(flash.ActiveSelf());
      EXPECT_EQ(flash.sprite, "explosion_1") << "again from the start";
      scene.game.Seconds(2);
      ASSERT_TRUE(alive) << "a looping effect never ends itself";
      EXPECT_TRUE(flash.ActiveSelf());
    } else if (c.destroy) {
      EXPECT_FALSE(alive);
    } else {
      // The node is only inactive and not destroyed, so it can be used again. Enabling it shows
      // the first sprite at once, without waiting for a frame.
      EXPECT_FALSE(flash.ActiveSelf());
      flash.SetActive(true);
      EXPECT_EQ(flash.sprite, "explosion_1") << "restarts when enabled";
    }
  }
}

TEST(ComponentsTest, ResizableImageKeepsTheSpritesProportionsAtItsHeight) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  auto& icon = scene.Canvas().AddChild<engine::Image>("Icon", "", Vec2{10, 10});
  auto& resizable = icon.AddChild<engine::ResizableImage>();
  resizable.imageHeight = 70;
  // The width follows from the height: 70 x 400 / 140 = 200. At a height of 140 it is the sprite's
  // own 400.
  resizable.SetSprite("ui_ribbon");  // 400 x 140
  EXPECT_EQ(icon.sprite, "ui_ribbon");
  EXPECT_NEAR(icon.size.x, 200, 1e-3f);
  EXPECT_EQ(icon.size.y, 70);
  resizable.SetImageHeight(140);
  EXPECT_NEAR(icon.size.x, 400, 1e-3f);
  resizable.SetSprite("");
  EXPECT_EQ(icon.sprite, "") << "an empty sprite clears the picture";
  EXPECT_NEAR(icon.size.x, 400, 1e-3f) << "and keeps the size";
  // The width is derived from the sprite's proportions, so with no sprite a new height leaves it
  // alone.
  resizable.SetImageHeight(50);
  EXPECT_NEAR(icon.size.x, 400, 1e-3f) << "without a sprite nothing to resize for";
}

TEST(ComponentsTest, WindowAnimationRaisesAppearAtOnceAndHideOnlyOnArrival) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  auto& panel = scene.Canvas().AddChild<engine::UiNode>("Panel", Vec2{600, 600});
  auto& tween = panel.AddChild<engine::WindowAnimation>();
  int appeared = 0, hidden = 0;
  tween.Appear.Add([&] { ++appeared; });
  tween.Hide.Add([&] { ++hidden; });
  scene.game.Frames(1);
  // Appear is raised inside this call, and the panel is put at its start above the screen at the
  // same time; no frame has to run for either.
  tween.AppearFroTop();
  EXPECT_EQ(appeared, 1);
  EXPECT_EQ(panel.AnchoredPosition(), (Vec2{0, 1700}));
  // The way down is 1700 units at 5000 a second, 0.34 s, so half a second is enough to arrive.
  scene.game.Seconds(0.5);
  EXPECT_EQ(panel.AnchoredPosition(), (Vec2{0, 0}));
  tween.HideToTop();
  int frames = 0;
  // The exact comparison relies on the tween landing precisely on its target. Hide must stay
  // silent through the whole way.
  while (panel.AnchoredPosition() != Vec2{0, 1700}) {
    EXPECT_EQ(hidden, 0) << "not before it is there";
    scene.game.Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0, 1700.0 / 5000.0, 0.02) << "5000 units a second";
  EXPECT_EQ(hidden, 0) << "the frame that finds it there raises Hide";
  scene.game.Frames(1);
  EXPECT_EQ(hidden, 1);
  // The panel sets out from (0, 1700), where the last hide left it, and must still end at height 0
  // on the left.
  tween.HideToLelft();
  scene.game.Seconds(0.5);
  EXPECT_EQ(panel.AnchoredPosition(), (Vec2{-1200, 0}));
}

TEST(ComponentsTest, PopupWindowDropsInFromAboveInRealTimeEachTimeItIsEnabled) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  auto& panel = scene.Canvas().AddChild<engine::UiNode>("Popup", Vec2{600, 400});
  // Set before the component is added, because the popup takes the panel's position then as its
  // resting place, even on an inactive panel, and starts 1200 units above it.
  panel.SetAnchoredPosition({30, 300});
  panel.SetActive(false);
  auto& popup = panel.AddChild<engine::PopupWindow>();
  EXPECT_EQ(popup.targetPosition, (Vec2{30, 300}));
  EXPECT_EQ(popup.startPosition, (Vec2{30, 1500}));
  // Game time is stopped for the whole test, so the drop can only be driven by real time.
  scene.game.GetWorld().GetTime().SetTimeScale(0.0f);
  // The second round shows that enabling the panel again puts it back at the top and repeats the
  // fall.
  for (int round = 0; round < 2; ++round) {
    panel.SetActive(true);
    EXPECT_EQ(panel.AnchoredPosition(), (Vec2{30, 1500}));
    // By 300 x t^2 the panel has fallen about 300 units after one second and is near 1200; the
    // full 1200 units take two seconds, which the next 1.2 s pass.
    scene.game.Seconds(1);
    const float y1 = panel.AnchoredPosition().y;
    EXPECT_LT(y1, 1500);
    EXPECT_GT(y1, 300) << "still falling after a second";
    scene.game.Seconds(1.2);
    EXPECT_EQ(panel.AnchoredPosition(), (Vec2{30, 300})) << "1200 units in 2 s: 300 x t^2";
    EXPECT_FALSE(popup.animateDown);
    panel.SetActive(false);
  }
}

TEST(ComponentsTest, TheOneStepComponents) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  auto& spark = scene.Canvas().AddChild<engine::SpriteRenderer>("Spark");
  spark.AddChild<engine::DestroyAfterTime>(0.5f);
  const engine::NodeRef<engine::SpriteRenderer> sparkAlive(spark);
  auto& wheel = scene.Canvas().AddChild<engine::SpriteRenderer>("Wheel");
  wheel.AddChild<engine::Rotator>();
  auto& bar = scene.Canvas().AddChild<engine::Scrollbar>("Bar");
  bar.AddChild<engine::FakeScrollBar>();
  auto& trail = scene.Canvas().AddChild<engine::TrailRenderer>("Trail");
  auto& sorting = trail.AddChild<engine::TrailRendererSorting>();
  sorting.sortingOrder = 7;
  EXPECT_EQ(bar.Size(), 0.0f) << "FakeScrollBar: at once, when it wakes";
  // This frame runs at normal speed, and the numbers below count it: the wheel turns 10 / 60 of a
  // degree, and the spark uses up 1/60 s of its 0.5 s.
  scene.game.Frames(1);
  EXPECT_EQ(trail.sortingOrder, 7);

  scene.game.GetWorld().GetTime().SetTimeScale(0.0f);
  scene.game.Seconds(1);
  EXPECT_TRUE(sparkAlive) << "game time is stopped";
  EXPECT_NEAR(wheel.LocalRotation(), 10.0f / 60.0f, 1e-4f);
  scene.game.GetWorld().GetTime().SetTimeScale(1.0f);
  // The stopped second does not count for the spark: 1/60 + 0.45 is about 0.467 s, still under
  // 0.5, and the further 0.1 s brings it to about 0.567 s, past its end.
  scene.game.Seconds(0.45);
  EXPECT_TRUE(sparkAlive);
  scene.game.Seconds(0.1);
  EXPECT_FALSE(sparkAlive);
  EXPECT_NEAR(wheel.LocalRotation(), 10.0f * (1.0f / 60 + 0.55f), 0.2f) << "10 degrees a second";
}

}  // namespace
}  // namespace velvoria

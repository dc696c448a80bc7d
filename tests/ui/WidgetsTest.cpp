// The other widgets through the real input path: a slider follows the pointer, a toggle flips and
// slides its knob in real time, a disabled button neither clicks nor looks active, and a label too long
// for its box shrinks until it fits.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiMetrics.h"
#include "ui/UiTestSupport.h"

namespace velvoria {
namespace {

using engine::Vec2;

TEST(WidgetsTest, ASliderJumpsToThePressAndFollowsTheDrag) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  // 600 wide with a 72-unit handle: values run from x = -264 (0) to x = 264 (1).
  auto& slider = scene.Canvas().AddChild<engine::Slider>("Volume", Vec2{600, 72});
  std::vector<float> heard;
  slider.onValueChanged.Add([&](float v) { heard.push_back(v); });
  scene.game.Frames(1);

  // The press is away from the handle's start and sets the value at once: (132 + 264) / 528 =
  // 0.75.
  scene.game.PressCanvas({132, 0});
  scene.game.Frames(1);
  EXPECT_NEAR(slider.Value(), 0.75f, 1e-4f);
  scene.game.MoveCanvas({-600, 10});
  scene.game.Frames(1);
  EXPECT_EQ(slider.Value(), 0.0f) << "dragged past the end";
  // x = 0 gives 264 / 528 = 0.5. y = 60 is beyond the slider's half height of 36, so the slider
  // must keep the pointer it was pressed with.
  scene.game.MoveCanvas({0, 60});
  scene.game.Frames(1);
  scene.game.ReleaseCanvas({0, 60});
  scene.game.Frames(1);
  EXPECT_NEAR(slider.Value(), 0.5f, 1e-4f) << "the drag goes on off the slider";
  // One call for each change: 0.75, 0 and 0.5. The release at an unchanged position adds none.
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_NEAR(slider.Fill().size.x, 36 + 0.5f * 528, 1e-3f) << "the fill reaches the handle's centre";

  // The range is changed on the live slider, and the next tap is read on the new scale: (140 +
  // 264) / 528 is about 0.765, times 10.
  slider.minValue = 0;
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  scene.game.TapCanvas({140, 0});
  EXPECT_EQ(slider.Value(), 8.0f) << "7.65, rounded";
  slider.interactable = false;
  // On an interactable slider this tap would give 0, so a value still at 8 shows that it was
  // ignored.
  scene.game.TapCanvas({-264, 0});
  EXPECT_EQ(slider.Value(), 8.0f);
}

TEST(WidgetsTest, AToggleFlipsOnAClickAndSlidesInRealTime) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  auto& toggle = scene.Canvas().AddChild<engine::Toggle>("Sound", Vec2{168, 88});
  toggle.onSprite = "on";
  toggle.offSprite = "off";
  int heard = 0;
  toggle.onValueChanged.Add([&](bool) { ++heard; });
  scene.game.Frames(1);
  // The resting place is read before the tap, since the later checks compare the knob with it and
  // expect its mirror image.
  const float offX = toggle.Knob().LocalPosition().x;
  EXPECT_EQ(toggle.Track().sprite, "off");

  // With game time stopped, the knob can move only if its slide runs on real time.
  scene.game.GetWorld().GetTime().SetTimeScale(0.0f);
  scene.game.TapCanvas({0, 0});
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(toggle.Track().sprite, "on");
  // The tap itself lets some time pass, so the knob has left its resting place but has not arrived
  // yet.
  const float midway = toggle.Knob().LocalPosition().x;
  EXPECT_GT(midway, offX) << "on its way";
  scene.game.Seconds(0.2);
  const float onX = toggle.Knob().LocalPosition().x;
  EXPECT_GT(onX, midway);
  EXPECT_NEAR(onX, -offX, 1e-3f) << "at the other end";

  // The value goes back to off without a call, so heard stays at 1. It also sets up the next
  // check, where a tap that got through would turn the toggle on.
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_EQ(heard, 1);
  toggle.interactable = false;
  scene.game.TapCanvas({0, 0});
  EXPECT_FALSE(toggle.IsOn());
}

TEST(WidgetsTest, ADisabledButtonNeitherClicksNorLooksActive) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  auto& button = scene.Canvas().AddChild<engine::Button>("Play", "ui_button_gold", Vec2{420, 150});
  button.disabledSprite = "ui_button_disabled";
  auto& label = button.AddChild<engine::Label>("Label", "Play", Vec2{380, 120});
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });
  button.SetInteractable(false);
  scene.game.Frames(1);
  scene.game.TapCanvas({0, 0});
  EXPECT_EQ(clicks, 0);
  // Nothing was set on the label itself: its computed state picks up the tint from the button
  // above it in the tree.
  const engine::UiNode::DrawState labelState = label.ComputeDrawState();
  EXPECT_EQ(labelState.tint, button.disabledTint) << "what it holds is greyed";
  bool disabledSprite = false;
  // The list is kept in a variable so that it outlives the loop over its commands.
  const engine::DrawList draws = scene.Draws();
  for (const engine::DrawCommand& c : draws.Commands())
    if (const auto* s = std::get_if<engine::SpriteDraw>(&c.shape))
      disabledSprite |= s->sprite == "ui_button_disabled";
  EXPECT_TRUE(disabledSprite);

  // The same tap now clicks, which shows that the earlier zero came from the disabled state and
  // not from a tap that missed.
  button.SetInteractable(true);
  scene.game.TapCanvas({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST(WidgetsTest, ALabelTooLongForItsBoxShrinksUntilItFits) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  auto& label = scene.Canvas().AddChild<engine::Label>(
      "Long", "Eine ausgesprochen lange Überschrift, die nicht in ihr Feld passt", Vec2{400, 120});
  label.fontSize = 60;
  label.minFontSize = 16;
  label.shrinkToFit = true;
  scene.game.Frames(1);
  const float drawn = label.DrawnFontSize();
  EXPECT_LT(drawn, 60.0f);
  EXPECT_GE(drawn, 16.0f);
  engine::UiMetrics* metrics = scene.game.GetWorld().GetServices().uiMetrics;
  ASSERT_NE(metrics, nullptr);
  // The text is measured again apart from the label, at the size it reported and with the box's
  // width as the limit. One unit of slack in each direction allows for rounding.
  engine::TextDraw t;
  t.text = label.text;
  t.size = drawn;
  t.maxWidth = 400;
  const Vec2 box = metrics->MeasureText(t);
  EXPECT_LE(box.x, 401.0f);
  EXPECT_LE(box.y, 121.0f);

  // No frame runs between the new text and the question, so the size must follow the text at once.
  // Getting 60 back also shows that shrinking leaves fontSize itself alone.
  label.text = "OK";
  EXPECT_EQ(label.DrawnFontSize(), 60.0f) << "a short text keeps its size";
}

// A one-line label whose estimate is far over its box is shrunk without a layout at its full size (a
// font set of its own): the sizes measured for real are only those it may be drawn at. One near its
// box is measured at the full size, so it keeps that size when it fits.
TEST(WidgetsTest, AOneLineLabelFarTooLongIsNotLaidOutAtItsFullSize) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  engine::UiMetrics* real = scene.game.GetWorld().GetServices().uiMetrics;
  ASSERT_NE(real, nullptr);
  // Passes everything to the game's metrics and notes the sizes laid out for real.
  struct Counting : engine::UiMetrics {
    engine::UiMetrics* real = nullptr;
    std::vector<float> measured;
    Vec2 MeasureText(const engine::TextDraw& t) override {
      measured.push_back(t.size);
      return real->MeasureText(t);
    }
    Vec2 EstimateText(const engine::TextDraw& t) override { return real->EstimateText(t); }
    Vec2 EstimateLines(const engine::TextDraw& t, int lines) override {
      return real->EstimateLines(t, lines);
    }
    std::optional<Vec2> SpriteSize(std::string_view sprite) override { return real->SpriteSize(sprite); }
  } counting;
  counting.real = real;
  engine::TextDraw natural;
  natural.text = "Level complete!";
  natural.size = 60;
  const float width = real->MeasureText(natural).x;
  struct Row {
    float share;  // of the text's own width, for the box
    bool measuredAtFull;
  };
  for (const Row row : {Row{0.5f, false}, Row{0.75f, false}, Row{1.02f, true}, Row{0.99f, true}}) {
    SCOPED_TRACE(row.share);
    scene.game.GetWorld().GetServices().uiMetrics = &counting;
    counting.measured.clear();
    auto& label = scene.Canvas().AddChild<engine::Label>("Fit", natural.text, Vec2{width * row.share, 200});
    label.fontSize = 60;
    label.minFontSize = 10;
    label.shrinkToFit = true;
    label.wrap = false;
    const float drawn = label.DrawnFontSize();
    scene.game.GetWorld().GetServices().uiMetrics = real;
    EXPECT_EQ(std::count(counting.measured.begin(), counting.measured.end(), 60.0f) > 0, row.measuredAtFull);
    if (row.share > 1.0f) {
      EXPECT_EQ(drawn, 60.0f);
    }
    natural.size = drawn;
    EXPECT_LE(real->MeasureText(natural).x, width * row.share + 1.0f) << "fits as drawn";
    natural.size = 60;
    label.Destroy();
  }
}

// The search runs on estimates and ends on real measures: in every script the size found fits its box
// and is near the largest that does (a few per cent larger no longer fits).
TEST(WidgetsTest, AShrunkLabelFitsAndIsNearlyAsLargeAsItsBoxAllows) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  engine::UiMetrics* metrics = scene.game.GetWorld().GetServices().uiMetrics;
  ASSERT_NE(metrics, nullptr);
  const char* texts[] = {"12,480", "Level complete!", "レベルクリア", "مرحبا ١٢٣", "สวัสดีครับ"};
  for (const bool wrap : {false, true})
    for (const char* text : texts) {
      SCOPED_TRACE(std::string(text) + (wrap ? " wrapped" : ""));
      // Wide enough that each text fits above the readable minimum.
      auto& label = scene.Canvas().AddChild<engine::Label>("Fit", text, Vec2{330, 60});
      label.fontSize = 92;
      label.minFontSize = 10;
      label.shrinkToFit = true;
      label.wrap = wrap;
      const float drawn = label.DrawnFontSize();
      ASSERT_LT(drawn, 92.0f);
      engine::TextDraw t;
      t.text = text;
      t.size = drawn;
      t.maxWidth = wrap ? 330.0f : 0.0f;
      const Vec2 box = metrics->MeasureText(t);
      EXPECT_LE(box.x, 331.0f);
      EXPECT_LE(box.y, 61.0f);
      t.size = drawn * 1.04f;
      const Vec2 larger = metrics->MeasureText(t);
      EXPECT_TRUE(larger.x > 331.0f || larger.y > 61.0f) << "shrunk further than needed: " << drawn;
      label.Destroy();
    }
}

// A label that would have to shrink a lot on one line takes a second line first, and one that only
// needs a little shrinking stays on one line (a two-line ribbon title at a tiny size was the fault);
// no label goes below the readable size, whatever its minFontSize says.
TEST(WidgetsTest, AShrinkingLabelTakesASecondLineBeforeItGetsSmall) {
  testing::UiScene scene;
  ASSERT_TRUE(scene.Ready());
  engine::UiMetrics* metrics = scene.game.GetWorld().GetServices().uiMetrics;
  ASSERT_NE(metrics, nullptr);
  struct Case {
    const char* text;
    Vec2 box;
    float fontSize;
    int lines;  // expected
    const char* why;
  };
  const Case cases[] = {
      {"Tägliche Aufgaben", {400, 96}, 60, 1, "a little smaller on one line beats two small lines"},
      {"Политика конфиденциальности", {340, 100}, 52, 2, "one line would be far below its size"},
      {"So wird gespielt", {230, 110}, 52, 2, "two words side by side would be tiny"},
      {"Animationstempo", {250, 80}, 40, 1, "one word is never split"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto& label = scene.Canvas().AddChild<engine::Label>("Fit", c.text, c.box);
    label.fontSize = c.fontSize;
    label.minFontSize = 8;
    label.shrinkToFit = true;
    const float drawn = label.DrawnFontSize();
    EXPECT_GE(drawn, engine::Label::kReadableFontSize);
    EXPECT_TRUE(label.TextFits()) << label.TextBox().x << " x " << label.TextBox().y;
    engine::TextDraw t;
    t.text = c.text;
    t.size = drawn;
    t.maxWidth = c.box.x;
    const Vec2 box = metrics->MeasureText(t);
    engine::TextDraw oneLine;
    oneLine.text = "Ag";
    oneLine.size = drawn;
    const float lineHeight = metrics->MeasureText(oneLine).y;
    EXPECT_NEAR(box.y / lineHeight, float(c.lines), 0.3f) << c.why << " (size " << drawn << ")";
    label.Destroy();
  }
  // Too long to fit even on three lines at the readable size: it stays readable and says it overflows.
  auto& tooLong = scene.Canvas().AddChild<engine::Label>(
      "TooLong", "Eine ausgesprochen lange Überschrift, die nicht in ihr Feld passt", Vec2{200, 40});
  tooLong.shrinkToFit = true;
  tooLong.minFontSize = 6;
  EXPECT_EQ(tooLong.DrawnFontSize(), engine::Label::kReadableFontSize);
  EXPECT_FALSE(tooLong.TextFits());
}

}  // namespace
}  // namespace velvoria

// The floating points over a merge read on every stone and on the backdrop: a light ink in the hue of
// the stone that earned them, ringed by a thick near-black outline. Checked on the labels of a real
// merge (level 6, where the first move merges yellow 4s and green 2s over the dark board) and on the
// pixels drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "game/board/Points.h"
#include "support/GameHarness.h"

namespace velvoria::testing {
namespace {

using engine::Color;

const Color kBackdrop = Color::Rgb(0x232448);  // the game scene's, seen through empty cells too

// WCAG relative luminance and contrast ratio.
double Luminance(Color c) {
  auto channel = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double Contrast(Color a, Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
double Hue(Color c) {
  const double r = c.r, g = c.g, b = c.b;
  const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
  if (hi - lo < 1e-9) return 0;
  double h = hi == r ? (g - b) / (hi - lo) : hi == g ? 2 + (b - r) / (hi - lo) : 4 + (r - g) / (hi - lo);
  return std::fmod(h * 60 + 360, 360);
}

// The labels under `node`: every one, or only those showing.
void CollectLabels(engine::Node& node, std::vector<Points*>& out, bool showingOnly) {
  if (auto* label = dynamic_cast<Points*>(&node))
    if (!showingOnly || (label->ActiveInHierarchy() && !label->text->text.empty())) out.push_back(label);
  for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectLabels(node.Child(i), out, showingOnly);
}

TEST(PointsLabelTest, EveryStoneColourGetsALabelThatReadsOnStonesAndBackdrop) {
  GameHarness game({"--level", "6", "--seed", "7"});
  ASSERT_TRUE(game.Started());
  game.Frames(2);
  // A label as the board takes one, from the game scene's pool.
  auto* pool = game.GetWorld().SceneRoot().FindChildOfType<engine::ObjectPool>();
  ASSERT_NE(pool, nullptr);
  const Points* taken = pool->Take<Points>(Points::kPoolName, {0, 0});
  ASSERT_NE(taken, nullptr);
  const Points& label = *taken;
  EXPECT_EQ(label.text->color, Points::InkFor(label.colorDefault));
  const std::vector<Color> stones = {label.color1,  label.color2,  label.color4,      label.color8,
                                     label.color16, label.color32, label.colorDefault};
  const Color outline = label.text->outline;
  EXPECT_GE(label.text->outlineWidth, 0.06f) << "a ring thick enough to see at 540x960";
  for (Color stone : stones) {
    const Color ink = Points::InkFor(stone);
    SCOPED_TRACE(int(stone.r) * 65536 + int(stone.g) * 256 + int(stone.b));
    EXPECT_GE(Contrast(ink, kBackdrop), 7.0) << "the ink reads where the label leaves the board";
    EXPECT_GE(Contrast(ink, outline), 7.0) << "the digits stand out of their ring";
    EXPECT_GE(Contrast(outline, stone), 4.5) << "the ring stands out of the stone under it";
    if (stone != Color::White()) {
      EXPECT_NEAR(Hue(ink), Hue(stone), 2.0) << "the label keeps its stone's hue";
    }
  }
}

// A merge of yellow 4s and green 2s: its labels are drawn with their ink and their ring, over a stone
// and over the empty board alike.
TEST(PointsLabelTest, TheLabelsOfAMergeAreDrawnWithInkAndRing) {
  GameHarness game({"--level", "6", "--seed", "7", "--play", "0,1>5,0", "--window", "1080x1920"});
  ASSERT_TRUE(game.Started());
  std::vector<Points*> shown;
  for (int frame = 0; frame < 600 && shown.size() < 2; ++frame) {
    game.Frames(1);
    shown.clear();
    CollectLabels(game.GetWorld().SceneRoot(), shown, true);
  }
  ASSERT_GE(shown.size(), 2u) << "the move's merge shows its points";
  ASSERT_TRUE(game.Screenshot(game.Profile() / "points.png"));
  const engine::Camera& camera = game.GetEngine().GetCamera();
  const engine::RenderTarget& target = *game.GetEngine().Target();
  for (const Points* label : shown) {
    SCOPED_TRACE(label->text->text);
    const Color ink = label->text->color, ring = label->text->outline;
    // The label's box: its digits are about 0.42 units high and 0.25 wide each.
    const engine::Vec2 centre = camera.WorldToScreen(label->text->WorldPosition());
    const float ppu = camera.PixelsPerUnit();
    const int halfW = int(0.2f * ppu * float(label->text->text.size())), halfH = int(0.3f * ppu);
    int inked = 0, ringed = 0;
    for (int y = int(centre.y) - halfH; y <= int(centre.y) + halfH; ++y)
      for (int x = int(centre.x) - halfW; x <= int(centre.x) + halfW; ++x) {
        const Color c = target.ReadPixel(x, y);
        auto near = [&](Color want) {
          return std::abs(c.r - want.r) + std::abs(c.g - want.g) + std::abs(c.b - want.b) < 30;
        };
        inked += near(ink);
        ringed += near(ring);
      }
    EXPECT_GT(inked, 150) << "the digits' ink";
    EXPECT_GT(ringed, 300) << "the dark ring around them";
  }
}

}  // namespace
}  // namespace velvoria::testing

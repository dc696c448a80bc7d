// Nine-sliced pictures: the corners of a panel keep their pixels whatever the panel's width, where a
// plainly stretched panel's corners stretch with it; the pieces meet without gaps.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/RenderTarget.h"
#include "engine/ui/Image.h"
#include "ui/UiTestSupport.h"

namespace velvoria {
namespace {

using engine::Color;
using engine::Vec2;

engine::Image& Panel(engine::UiNode& parent, float width, float y, bool sliced) {
  auto& panel = parent.AddChild<engine::Image>("Panel", "ui_panel", Vec2{width, 360});
  panel.pivot = {0.0f, 1.0f};
  panel.SetLocalPosition({-500, y});
  if (sliced) panel.slice = engine::SpriteSlice{80, 92, 80, 80, 1.0f};
  return panel;
}

int Difference(Color a, Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(NineSliceTest, CornersKeepTheirPixelsAtEveryWidth) {
  testing::UiScene scene({"--window", "1080x1920"});
  ASSERT_TRUE(scene.Ready());
  Panel(scene.Canvas(), 400, 900, true);
  Panel(scene.Canvas(), 960, 450, true);
  Panel(scene.Canvas(), 960, 0, false);
  scene.game.Frames(2);
  engine::RenderTarget& target = *scene.game.GetEngine().Target();
  // Canvas (x, y) is pixel (x + 540, 960 - y) at this size.
  const auto pixel = [&](float x, float y) { return target.ReadPixel(int(x + 540), int(960 - y)); };
  int cornerDifference = 0, stretchedDifference = 0, samples = 0;
  for (float dx = 2; dx < 80; dx += 6) {
    for (float dy = 2; dy < 80; dy += 6) {
      const Color narrow = pixel(-500 + dx, 900 - dy);
      cornerDifference = std::max(cornerDifference, Difference(narrow, pixel(-500 + dx, 450 - dy)));
      stretchedDifference += Difference(narrow, pixel(-500 + dx, 0 - dy));
      ++samples;
    }
  }
  EXPECT_LE(cornerDifference, 6) << "the top-left corners are the same picture";
  EXPECT_GT(stretchedDifference, samples * 4) << "a plainly stretched panel's corner is not";

  // Along the top edge of the wide sliced panel, where its pieces meet, the frame runs without a gap:
  // every pixel of the band just inside the top edge, between the rounded corners, is the frame's light
  // lavender.
  for (float x = -430; x <= 390; x += 5) {
    const Color c = pixel(x, 450 - 14);
    EXPECT_GT(int(c.r) + c.g + c.b, 450) << "at x " << x;
  }
}

}  // namespace
}  // namespace velvoria

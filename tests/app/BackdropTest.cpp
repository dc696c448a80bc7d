// Each scene's backdrop fills the whole window, whatever its size and shape, portrait or landscape.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/RenderTarget.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

std::string Text(engine::Color c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

TEST(BackdropTest, OneBackdropColourFillsEveryWindowShape) {
  struct Scene {
    std::vector<std::string> args;
    engine::Color backdrop;
    bool edges;  // the start screen's glow reaches the middle of its edges: only its corners count
  };
  const Scene scenes[] = {
      {{"--level", "1", "--seed", "3"}, engine::Color::Rgb(0x232448), true},
      {{}, engine::Color::Rgb(0x1B2440), false},
  };
  const std::pair<int, int> shapes[] = {{540, 960},   {720, 1280},  {1000, 1000}, {1080, 1920},
                                        {1440, 2560}, {1920, 1080}, {2400, 400},  {400, 2400}};
  for (const Scene& scene : scenes) {
    for (auto [width, height] : shapes) {
      std::vector<std::string> args = scene.args;
      args.insert(args.end(), {"--window", std::to_string(width) + "x" + std::to_string(height)});
      testing::GameHarness game(args);
      ASSERT_TRUE(game.Started());
      // Only the frame looked at is painted; the ones before lay the scene out as drawn ones do.
      game.GetEngine().SetFramesDrawn(false);
      game.Frames(8);
      // The game screen's panels hug the window's edges: the backdrop is looked at without them.
      if (engine::Node* screen = game.Find("GameCanvas")) screen->SetActive(false);
      game.GetEngine().SetFramesDrawn(true);
      game.Frames(1);
      engine::RenderTarget* target = game.GetEngine().Target();
      ASSERT_NE(target, nullptr);
      ASSERT_EQ(target->PixelSize(), (engine::IntSize{width, height}));
      std::vector<std::pair<int, int>> places = {
          {0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}};
      // The middle of the top and bottom edges (a narrow window's board reaches its sides).
      if (scene.edges) places.insert(places.end(), {{width / 2, 0}, {width / 2, height - 1}});
      for (auto [x, y] : places) {
        // Within two steps: the edge of the start screen's glow still tints its corners by one.
        const engine::Color c = target->ReadPixel(x, y);
        const bool near = std::abs(c.r - scene.backdrop.r) <= 2 && std::abs(c.g - scene.backdrop.g) <= 2 &&
                          std::abs(c.b - scene.backdrop.b) <= 2;
        EXPECT_TRUE(near) << Text(c) << " instead of " << Text(scene.backdrop) << ": "
                          << (scene.args.empty() ? "start" : "game") << " at " << width << "x" << height
                          << ", pixel " << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace velvoria

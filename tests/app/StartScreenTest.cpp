#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/render/RenderTarget.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

TEST(StartScreenTest, OpensWithTitleAndEmblemAndDrawsThem) {
  testing::GameHarness game;
  ASSERT_TRUE(game.Started());
  game.Frames(30);
  EXPECT_EQ(game.GetWorld().Scenes().ActiveSceneIndex(), 0);
  ASSERT_NE(game.Find("Title"), nullptr);
  ASSERT_NE(game.Find("Logo"), nullptr);
  engine::RenderTarget* target = game.GetEngine().Target();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->PixelSize().width, 540);
  EXPECT_EQ(target->PixelSize().height, 960);
  ASSERT_TRUE(game.Screenshot(game.Profile() / "start.png"));
  // The corner shows the backdrop; the title's row holds light text pixels.
  engine::Color corner = target->ReadPixel(5, 5);
  EXPECT_LT(int(corner.r) + corner.g + corner.b, 200);
  int light = 0;
  for (int x = 100; x < 440; ++x) {
    engine::Color c = target->ReadPixel(x, 600);
    if (c.r > 200 && c.g > 200) ++light;
  }
  EXPECT_GT(light, 10);
}

}  // namespace
}  // namespace velvoria

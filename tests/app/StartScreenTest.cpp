#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "game/model/SceneIndexes.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

TEST(StartScreenTest, OpensWithEmblemAndPlayPromptAndDrawsThem) {
  testing::GameHarness game;
  ASSERT_TRUE(game.Started());
  game.Frames(30);
  EXPECT_EQ(game.GetWorld().Scenes().ActiveSceneIndex(), 0);
  ASSERT_NE(game.Find("PlayPrompt"), nullptr);
  ASSERT_NE(game.Find("Logo"), nullptr);
  engine::RenderTarget* target = game.GetEngine().Target();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->PixelSize().width, 540);
  EXPECT_EQ(target->PixelSize().height, 960);
  ASSERT_TRUE(game.Screenshot(game.Profile() / "start.png"));
  // The corner shows the backdrop; the button's row is golden with dark letters on it.
  engine::Color corner = target->ReadPixel(5, 5);
  EXPECT_LT(int(corner.r) + corner.g + corner.b, 200);
  int gold = 0, dark = 0;
  const int row = 480 + 165;  // 330 canvas units below the centre at a quarter scale, plus the centre
  for (int x = 140; x < 400; ++x) {
    engine::Color c = target->ReadPixel(x, row);
    if (c.r > 200 && c.g > 150 && c.b < 120) ++gold;
    if (c.r < 120 && c.g < 90) ++dark;
  }
  EXPECT_GT(gold, 100);
  EXPECT_GT(dark, 5);
}

TEST(StartScreenTest, PlayOpensTheGameSceneWithTheLevelToPlay) {
  testing::GameHarness game;
  ASSERT_TRUE(game.Started());
  game.Frames(10);
  // The button sits 330 canvas units below the centre.
  const engine::Camera& camera = game.GetEngine().GetCamera();
  const engine::Vec2 button = camera.ScreenToWorld(camera.CanvasToScreen({0, -330}));
  game.Press(button);
  game.Frames(1);
  game.Release(button);
  game.Frames(30);
  EXPECT_EQ(game.GetWorld().Scenes().ActiveSceneIndex(), SceneIndexes::Game);
  EXPECT_NE(game.Find("GameBoard"), nullptr);
}

}  // namespace
}  // namespace velvoria

// Boosters through the real game: a picture of a meteor shower half-way, at 1080 x 1920 (written to the
// test output folder for a reader to judge).

#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "game/board/GameBoard.h"
#include "game/model/EventManager.h"

namespace velvoria::testing {
namespace {

TEST(BoostersLookTest, AMeteorShowerMidWay) {
  LevelFile level({"1 2 4 8 16", "2 4 8 16 1", "4 8 16 1 2", "8 16 1 2 4", "16 1 2 4 8"}, 32, 15, false);
  GameHarness game({"--level-file", level.Path(), "--seed", "4", "--window", "1080x1920"});
  game.Seconds(1.0);
  GameBoard* board = GameBoard::Instance;
  ASSERT_NE(board, nullptr);
  EventManager::OnBoosterButtonPressed(BoosterType::DESTROY_ONE_TYPE);
  game.Frames(1);
  const engine::Vec2 cell = board->GetCellGlobalPosition(2, 2);
  game.Press(cell);
  game.Frames(1);
  game.Release(cell);
  game.Seconds(0.7);
  EXPECT_TRUE(board->Boosters().MeteorsInProgress());
  fs::create_directories(PLAY_TEST_OUTPUT);
  EXPECT_TRUE(game.Screenshot(fs::path(PLAY_TEST_OUTPUT) / "meteor-shower.png"));
  game.Seconds(2.0);
  EXPECT_GT(board->Score(), 0);
}

}  // namespace
}  // namespace velvoria::testing

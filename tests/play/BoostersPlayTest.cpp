// Boosters through the real game: a picture of a meteor shower half-way, at 1080 x 1920 (written to the
// test output folder for a reader to judge).

#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "engine/store/SettingsStore.h"
#include "game/board/GameBoard.h"
#include "game/model/EventManager.h"

namespace velvoria::testing {
namespace {

TEST(BoostersLookTest, AMeteorShowerMidWay) {
  LevelFile level({"1 2 4 8 16", "2 4 8 16 1", "4 8 16 1 2", "8 16 1 2 4", "16 1 2 4 8"}, 32, 15, false);
  GameHarness game({"--level-file", level.Path(), "--seed", "4", "--window", "1080x1920"});
  ASSERT_TRUE(game.UntilPlayable());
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

namespace velvoria::testing {
namespace {

// Boosters played as words from a prepared profile: each costs one when its action completes, a cancel
// costs nothing, and a booster the player has none of is skipped.
TEST(BoosterWordsTest, BoostersFromAPreparedProfileCostOneEachWhenUsed) {
  char pattern[] = "/tmp/velvoria-boosters-XXXXXX";
  const fs::path profile = mkdtemp(pattern);
  {
    engine::SettingsStore store(profile / "settings.sqlite3");
    store.SetInt("PowerHit", 2);
    store.SetInt("Replace", 1);
    store.SetInt("DestroyOneType", 0);
  }
  LevelFile level({"8 4 2 X", "2 1 16 X"}, 32, 15, false);
  GameHarness game({"--level-file", level.Path(), "--seed", "1", "--profile", profile.string(), "--play",
                    "power@0,1 cancel@power replace@1,0>2,0 meteor@1,1"});
  ASSERT_TRUE(game.RunUntilQuit());
  const nlohmann::json board = level.Board(game);
  EXPECT_EQ(board["boosters"]["PowerHit"], 1);  // one used, one cancelled
  EXPECT_EQ(board["boosters"]["Replace"], 0);
  EXPECT_EQ(board["boosters"]["DestroyOneType"], 0);  // none owned: the word is skipped
  EXPECT_EQ(board["score"], 100);                     // the power hit on the 8
  EXPECT_EQ(board["moves"], 15);                      // boosters are not moves
  fs::remove_all(profile);
}

}  // namespace
}  // namespace velvoria::testing

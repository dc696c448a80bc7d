// Saving goes on through another program's lock on the store (a backup, an SQLite shell): a level played
// while the lock is held, and won once it has gone, has its result and its kept board in the file, as if
// nothing had happened, and nothing is said.

#include <gtest/gtest.h>

#include "ResumeSupport.h"
#include "game/progress/LifesManager.h"
#include "support/StoreLockHolder.h"

namespace velvoria::testing {
namespace {

void PlayMove(GameHarness& game, int sx, int sy, int tx, int ty) {
  ASSERT_TRUE(RunUntilSettled(game));
  const GameBoard& board = *GameBoard::Instance;
  game.Drag(board.GetCellGlobalPosition(sx, sy), board.GetCellGlobalPosition(tx, ty) - board.ItemDragShift(),
            8);
}

TEST(LockedStoreTest, ALevelWonAfterAnotherProgramHeldTheStoreIsStored) {
  // One move scores past the first star with one move left; the second ends the level, which is won.
  LevelFile level({"X 8 X X", "4 4 X 4", "2 2 X 2"}, 32, 2, false);
  Profile profile;
  int score = 0;
  ::testing::internal::CaptureStderr();
  {
    GameHarness game({"--profile", profile.Dir(), "--level-file", level.Path(), "--seed", "1"});
    ASSERT_TRUE(game.Started());
    engine::SettingsStore& store = game.GetEngine().Store();
    {
      StoreLockHolder lock(profile.File());
      ASSERT_TRUE(lock.Held());
      // The first move reserves a life and keeps the board: the store waits for the lock, then keeps the
      // writes aside and the game goes on.
      PlayMove(game, 3, 1, 1, 1);
      ASSERT_TRUE(RunUntilSettled(game));
      EXPECT_GT(store.PendingWrites(), 0u);
      EXPECT_TRUE(LifesManager::Instance->NeedRemoveLife());
      EXPECT_FALSE(KeptText(profile.File())) << "the file is locked: nothing is in it yet";
    }
    game.Frames(1);
    EXPECT_EQ(store.PendingWrites(), 0u) << "the lock has gone: the next frame saved what was kept aside";
    EXPECT_TRUE(KeptText(profile.File()));
    PlayMove(game, 3, 0, 1, 0);
    for (int frame = 0; frame < 60 * 30 && !store.HasKey("LevelScore9"); ++frame) game.Frames(1);
    ASSERT_TRUE(store.HasKey("LevelScore9"));
    score = BoardOf(game)["score"].get<int>();
    EXPECT_EQ(store.Result(), engine::SettingsStore::OpenResult::Ok);
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.find("could not save"), std::string::npos) << err;
  EXPECT_EQ(err.find("for this run only"), std::string::npos) << err;
  engine::SettingsStore file(profile.File());
  EXPECT_EQ(file.GetInt("LevelScore9", -1), score);
  EXPECT_FALSE(file.HasKey("LevelInProgress")) << "the won level's kept board was dropped";
}

}  // namespace
}  // namespace velvoria::testing

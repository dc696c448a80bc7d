// The end of a level through the real game: a level without a mission plays on past the first star
// until its moves run out; a mission met early turns the moves left into bonuses in batches of at most
// eight; a lost level takes extra moves and plays on; a board that no reshuffle can save ends the level.

#include <gtest/gtest.h>

#include <vector>

#include "PlaySupport.h"
#include "game/model/EventManager.h"

namespace velvoria::testing {
namespace {

struct EventLog {
  std::vector<int> spendMoveFrames;
  int noMatches = 0;
  int frame = 0;
  void OnSpendMove() { spendMoveFrames.push_back(frame); }
  void OnNoMatches() { ++noMatches; }
};

class LevelEndPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EventManager::SpendMove.Subscribe(&log_, &EventLog::OnSpendMove);
    EventManager::NoMatches.Subscribe(&log_, &EventLog::OnNoMatches);
  }
  void TearDown() override {
    EventManager::SpendMove.Unsubscribe(&log_, &EventLog::OnSpendMove);
    EventManager::NoMatches.Unsubscribe(&log_, &EventLog::OnNoMatches);
  }
  // Runs the game until it quits, counting frames for the event log.
  bool RunCounting(GameHarness& game, int limit = 60 * 120) {
    for (log_.frame = 0; log_.frame < limit; ++log_.frame) {
      if (game.GetEngine().QuitRequested()) return true;
      game.Frames(1);
    }
    return false;
  }
  EventLog log_;
};

TEST_F(LevelEndPlayTest, ALevelWithoutAMissionPlaysOnPastTheFirstStarUntilItsMovesRunOut) {
  // The first move scores 150 (two merge steps), past the first star's 100, with one move left.
  const std::vector<std::string> rows = {"X 8 X X", "4 4 X 4", "2 2 X 2"};
  {
    LevelFile level(rows, 32, 2, false);
    GameHarness game({"--level-file", level.Path(), "--seed", "1", "--play", "3,1>1,1"});
    ASSERT_TRUE(game.RunUntilQuit());
    const nlohmann::json board = level.Board(game);
    EXPECT_EQ(board["score"], 150);
    EXPECT_EQ(board["state"], "IDLE");
  }
  LevelFile level(rows, 32, 2, false);
  GameHarness game({"--level-file", level.Path(), "--seed", "1", "--play", "3,1>1,1 3,0>1,0"});
  ASSERT_TRUE(game.RunUntilQuit());
  const nlohmann::json board = level.Board(game);
  EXPECT_EQ(board["moves"], 0);
  EXPECT_EQ(board["state"], "LEVEL_COMPLETE");
}

TEST_F(LevelEndPlayTest, TwelveMovesLeftBecomeABatchOfEightAndThenFour) {
  // Three 4s merged on the first of thirteen moves collect the two 4s the mission wants.
  const std::string header =
      "Star1 50\nStar2 100000\nStar3 200000\nMission COLLECT_NUMBERS\n"
      "MissionInfo MissionInfoCollectNumbers collectNumbers1=4:2 collectNumbers2=0:0 collectNumbers3=0:0\n";
  LevelFile level({"G G G G G", "1 2 8 16 32", "2 8 16 32 1", "8 16 32 1 2", "4 4 X 4 16"}, 32, 13, false,
                  true, header);
  GameHarness game({"--level-file", level.Path(), "--seed", "2", "--play", "3,0>1,0"});
  ASSERT_TRUE(RunCounting(game));
  const nlohmann::json board = level.Board(game);
  EXPECT_EQ(board["state"], "LEVEL_COMPLETE");
  EXPECT_EQ(board["moves"], 0);
  EXPECT_TRUE(board["missionComplete"].get<bool>());
  ASSERT_EQ(log_.spendMoveFrames.size(), 12u);
  // Within a batch the bonuses leave 0.136 s apart; between the batches the first batch's specials go
  // off and the board refills.
  const auto& f = log_.spendMoveFrames;
  for (std::size_t i = 1; i < f.size(); ++i) {
    if (i == 8) {
      EXPECT_GT(f[i] - f[i - 1], 60) << "the second batch waits for the first";
    } else {
      EXPECT_LE(f[i] - f[i - 1], 10) << "bonus " << i;
    }
  }
}

TEST_F(LevelEndPlayTest, ALostLevelTakesExtraMovesAndPlaysOn) {
  // One move scoring 50 of the 100 needed: the level is lost; five extra moves bring it back to idle.
  LevelFile level({"4 4 X 4"}, 32, 1, false);
  GameHarness game({"--level-file", level.Path(), "--seed", "1", "--play", "3,0>0,0"});
  ASSERT_TRUE(game.RunUntilQuit());
  EXPECT_EQ(level.Board(game)["state"], "LEVEL_FAILED");
  EventManager::OnAdditionalMovesUsed();
  game.Frames(1);
  const nlohmann::json board = level.Board(game);
  EXPECT_EQ(board["state"], "IDLE");
  EXPECT_EQ(board["moves"], 5);
}

TEST_F(LevelEndPlayTest, ABoardThatNoReshuffleCanSaveEndsTheLevel) {
  // Three 1s kept apart by blocks: no reshuffle makes a pair, and no stone can be turned into one.
  LevelFile level({"1 X 1 X 1"}, 32, 15, false, false);
  GameHarness game({"--level-file", level.Path(), "--seed", "1"});
  game.Seconds(12.0);  // three reshuffles of about two seconds each, then the level ends
  const nlohmann::json board = level.Board(game);
  EXPECT_EQ(log_.noMatches, 3);
  EXPECT_EQ(board["moves"], 0);
  EXPECT_EQ(board["state"], "LEVEL_FAILED");
}

}  // namespace
}  // namespace velvoria::testing

namespace velvoria::testing {
namespace {

// A won level stores its best score and stars; replaying it lower stores nothing, higher with a new star
// raises the stars. The same profile serves every run.
TEST(LevelResultTest, OnlyABetterResultIsStored) {
  const std::string header = "Star1 50\nStar2 100\nStar3 1000\nMission NONE\nMissionInfo none\n";
  const LevelFile low({"4 4 X 4"}, 32, 1, false, true, header);              // 50 points: one star
  const LevelFile high({"X 8 X X", "4 4 X 4"}, 32, 1, false, true, header);  // 150 points: two stars
  std::filesystem::path profile;
  const auto play = [&](const LevelFile& level, const char* move) {
    std::vector<std::string> args = {"--level-file", level.Path(), "--seed", "1", "--play", move};
    if (!profile.empty()) args.insert(args.end(), {"--profile", profile.string()});
    GameHarness game(args, true);
    if (profile.empty()) profile = game.Profile();
    EXPECT_TRUE(game.RunUntilQuit());
    return level.Board(game);
  };
  nlohmann::json board = play(low, "3,0>0,0");
  EXPECT_EQ(board["state"], "LEVEL_COMPLETE");
  EXPECT_EQ(board["levelScore"], 50);
  EXPECT_EQ(board["levelStars"], 1);
  board = play(high, "3,0>1,0");
  EXPECT_EQ(board["levelScore"], 150);
  EXPECT_EQ(board["levelStars"], 2);
  board = play(low, "3,0>0,0");
  EXPECT_EQ(board["levelScore"], 150);
  EXPECT_EQ(board["levelStars"], 2);
  std::filesystem::remove_all(profile);
}

}  // namespace
}  // namespace velvoria::testing

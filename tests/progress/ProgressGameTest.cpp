// The whole game with progress: --now sets the run's local clock, the store of --profile is the one
// read (so a test starts from a prepared profile), and a level whose first move was made costs its
// life at the next start when the run ended in it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "ProgressTestSupport.h"
#include "app/CommandLine.h"
#include "game/model/GameStore.h"
#include "game/progress/LevelProgress.h"
#include "support/GameHarness.h"

namespace velvoria::testing {
namespace {

namespace fs = std::filesystem;

// A profile folder of the test's own, kept between the runs of one test, removed afterwards.
class Profile {
 public:
  Profile() {
    char pattern[] = "/tmp/velvoria-profile-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  ~Profile() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Dir() const { return dir_.string(); }
  fs::path File() const { return dir_ / "settings.sqlite3"; }

 private:
  fs::path dir_;
};

TEST(ProgressCommandLineTest, NowTakesALocalDateAndTimeAndTheHelpSaysSo) {
  const app::ParseResult good = app::ParseCommandLine({"--now", "2024-03-10T12:00:00"});
  EXPECT_EQ(good.error, "");
  EXPECT_EQ(good.options.now, 638'456'688'000'000'000);
  EXPECT_EQ(app::ParseCommandLine({"--now=2000-02-29T23:59:59"}).options.now, 630'874'655'990'000'000);
  EXPECT_FALSE(app::ParseCommandLine({}).options.now);
  for (const char* bad : {"2024-02-30T00:00:00", "2024-03-10", "noon", "2024-03-10 12:00:00"}) {
    const app::ParseResult parsed = app::ParseCommandLine({"--now", bad});
    EXPECT_EQ(parsed.error.rfind("--now needs a local date and time", 0), 0u) << bad << ": " << parsed.error;
  }
  EXPECT_NE(app::ParseCommandLine({"--now"}).error.find("--now needs"), std::string::npos);
  EXPECT_NE(app::Usage().find("  --now YYYY-MM-DDTHH:MM:SS\n"), std::string::npos);
}

TEST(ProgressGameTest, NowSetsTheRunsClockWhichThenRunsWithTheFrames) {
  GameHarness game({"--now", "2024-03-10T12:00:00"});
  ASSERT_TRUE(game.Started());
  const std::int64_t noon = testing::At(2024, 3, 10, 12);
  EXPECT_EQ(game.GetGame().LocalClock().Now(), noon);
  game.Frames(120);
  EXPECT_EQ(game.GetGame().LocalClock().Now(), noon + 2 * engine::kTicksPerSecond);
  ASSERT_NE(LifesManager::Instance, nullptr);
  EXPECT_EQ(&LifesManager::Instance->GetClock(), &game.GetGame().LocalClock());
  EXPECT_EQ(LifesManager::Instance->Lifes(), 5);
}

TEST(ProgressGameTest, WithoutNowTheRunReadsTheComputersClock) {
  GameHarness game;
  ASSERT_TRUE(game.Started());
  const std::int64_t before = engine::Clock::System().Now();
  const std::int64_t now = game.GetGame().LocalClock().Now();
  EXPECT_GE(now, before);
  EXPECT_LE(now, engine::Clock::System().Now());
}

// A profile prepared beforehand, as a tester or a tool would: the game reads that store.
TEST(ProgressGameTest, APreparedProfileIsTheStoreTheGamePlaysOn) {
  Profile profile;
  {
    engine::SettingsStore store(profile.File());
    const GameStore keys(&store);
    keys.WriteInt(StoreKeys::LastOpenLevel, 7);
    keys.WriteInt(StoreKeys::Gold, 35);
    keys.WriteInt(StoreKeys::LevelScore, 6, 2750);
    keys.WriteInt(StoreKeys::LevelStars, 6, 2);
    keys.WriteInt(StoreKeys::Lifes, 2);
    keys.WriteTicks(StoreKeys::LifeSpendTime, testing::At(2024, 3, 10, 11, 50));
  }
  GameHarness game({"--profile", profile.Dir(), "--now", "2024-03-10T12:00:00"});
  ASSERT_TRUE(game.Started());
  EXPECT_EQ(game.GetEngine().Store().File(), profile.File());
  EXPECT_EQ(PlayerDataManager::LastOpenLevel(), 7);
  EXPECT_EQ(PlayerDataManager::Gold(), 35);
  ASSERT_NE(LifesManager::Instance, nullptr);
  EXPECT_EQ(LifesManager::Instance->Lifes(), 2);
  EXPECT_EQ(LifesManager::Instance->LifesTimerText("Full"), "5:00");  // before the first frame
  game.Frames(1);
  EXPECT_EQ(LifesManager::Instance->LifesTimerText("Full"), "4:59");  // a frame's time later
  EXPECT_EQ(LevelProgress::JsonFields(6),
            R"("lastOpenLevel": 7, "levelScore": 2750, "levelStars": 2, "lives": 2)");
  // The tester moves the clock on: the life due at 12:05 comes back, the next is due at 12:20.
  game.GetGame().LocalClock().Set(testing::At(2024, 3, 10, 12, 6));
  game.Frames(1);
  EXPECT_EQ(LifesManager::Instance->Lifes(), 3);
  EXPECT_EQ(LifesManager::Instance->LifesTimerText("Full"), "13:59");
}

// One move on level 6 is the level's first: the life is reserved and stored as such. The run ends in
// the level, so the next start takes that life and starts the countdown then.
TEST(ProgressGameTest, TheFirstMoveReservesALifeThatTheNextStartTakesIfTheLevelWasLeftUnfinished) {
  Profile profile;
  {
    GameHarness game({"--profile", profile.Dir(), "--now", "2024-03-10T12:00:00", "--level", "6", "--seed",
                      "7", "--play", "0,1>5,0"});
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.RunUntilQuit());
    ASSERT_NE(LifesManager::Instance, nullptr);
    EXPECT_TRUE(LifesManager::Instance->NeedRemoveLife());
    EXPECT_EQ(LifesManager::Instance->Lifes(), 5);
    EXPECT_EQ(game.GetEngine().Store().GetInt("NeedRemoveLife", -1), 1);
  }
  EXPECT_EQ(LifesManager::Instance, nullptr);
  // The level's board was kept, so the next start offers it back; declining leaves the level unfinished,
  // and its reserved life is taken.
  GameHarness next({"--profile", profile.Dir(), "--now", "2024-03-10T12:30:00", "--resume", "no"});
  ASSERT_TRUE(next.Started());
  ASSERT_NE(LifesManager::Instance, nullptr);
  EXPECT_EQ(LifesManager::Instance->Lifes(), 4);
  EXPECT_FALSE(LifesManager::Instance->NeedRemoveLife());
  EXPECT_EQ(LifesManager::Instance->LifeSpendTime(), testing::At(2024, 3, 10, 12, 30));
  EXPECT_EQ(LifesManager::Instance->LifesTimerText("Full"), "15:00");
  EXPECT_EQ(LevelProgress::JsonFields(6),
            R"("lastOpenLevel": 1, "levelScore": 0, "levelStars": 0, "lives": 4)");
}

}  // namespace
}  // namespace velvoria::testing

// The map's daily-level button: the day's date, its stars once won and the days won in a row; while the
// day's level is being made it says so and takes no press, and the level made in the background is
// kept in the profile; pressed, it opens the day's play window without touching the numbered levels.

#include "game/map/DailyLevelButton.h"

#include <gtest/gtest.h>

#include <future>

#include "game/board/GameBoard.h"
#include "game/daily/DailyGenerator.h"
#include "game/daily/DailyResults.h"
#include "game/map/DailyLevelMaker.h"
#include "game/model/GameStore.h"
#include "map/MapTestSupport.h"

namespace velvoria {
namespace {

using testing::MapRun;

const std::vector<std::string> kWednesday = {"--now", "2027-01-06T10:00:00"};
const DailyDate kToday = *DailyDate::Parse("2027-01-06");

LevelInfo TodaysLevel() {
  LevelInfo info = DailyGenerator::Candidate(DailyGenerator::PlanOf(kToday), 0);
  info.Star1 = 500;
  info.Star2 = 1500;
  info.Star3 = 3000;
  return info;
}

// The maker of every test is its own: none runs a program, and none is left over for the next test.
struct MakerReset {
  MakerReset() { DailyLevelMaker::Shared().Reset(); }
  ~MakerReset() { DailyLevelMaker::Shared().Reset(); }
};

DailyLevelButton* Display(MapRun& run) {
  return dynamic_cast<DailyLevelButton*>(run.game.Find("DailyLevelDisplay"));
}

int StarsShown(const DailyLevelButton& button) {
  int shown = 0;
  for (const engine::Image* star : button.stars) shown += star->ActiveSelf() ? 1 : 0;
  return shown;
}

TEST(DailyLevelButtonTest, ShowsTheDateTheStarsWonAndTheStreak) {
  struct Case {
    std::vector<std::pair<const char*, int>> won;  // date and stars
    int stars;
    const char* streak;
    const char* why;
  };
  const Case cases[] = {
      {{}, 0, "0", "not played yet"},
      {{{"2027-01-06", 2}}, 2, "1", "won today with two stars"},
      {{{"2027-01-03", 1}, {"2027-01-04", 3}, {"2027-01-05", 1}},
       0,
       "3",
       "today still open keeps the streak"},
      {{{"2027-01-04", 3}, {"2027-01-06", 3}}, 3, "1", "a missed day starts the streak again"},
  };
  for (const Case& c : cases) {
    MakerReset maker;
    MapRun run(kWednesday);
    const DailyResults results(GameStore::Active());
    ASSERT_TRUE(results.Keep(kToday, TodaysLevel()));
    for (const auto& [date, stars] : c.won) results.StoreResult(*DailyDate::Parse(date), 1000, stars);
    run.OpenMap();
    DailyLevelButton* button = Display(run);
    ASSERT_NE(button, nullptr) << c.why;
    EXPECT_TRUE(button->Ready()) << c.why;
    EXPECT_EQ(button->dayText->text, "6") << c.why;
    EXPECT_EQ(button->dateText->text, "2027-01-06") << c.why;
    EXPECT_EQ(StarsShown(*button), c.stars) << c.why;
    EXPECT_TRUE(button->streakHolder->ActiveSelf()) << c.why;
    EXPECT_EQ(button->streakText->text, c.streak) << c.why;
    EXPECT_FALSE(button->preparingText->ActiveSelf()) << c.why;
  }
}

TEST(DailyLevelButtonTest, ALevelMadeInTheBackgroundIsKeptAndThenPlayable) {
  MakerReset reset;
  DailyLevelMaker& maker = DailyLevelMaker::Shared();
  std::vector<int> asked;
  std::promise<void> release;  // the proof "runs" until the test lets it end
  std::shared_future<void> released = release.get_future().share();
  maker.make = [&asked, released](const DailyDate& date) -> std::optional<LevelInfo> {
    asked.push_back(date.Number());
    released.wait();
    return TodaysLevel();
  };
  MapRun run(kWednesday);
  PlayerDataManager::SetLastOpenLevel(3);
  run.OpenMap();
  DailyLevelButton* button = Display(run);
  ASSERT_NE(button, nullptr);
  run.game.Frames(30);
  EXPECT_FALSE(button->Ready()) << "the map goes on while the level is being made";
  EXPECT_TRUE(button->preparingText->ActiveSelf());
  run.Tap("DailyLevelButton");
  EXPECT_FALSE(run.Menu()->windowPlay->IsActive()) << "no press while the level is being made";

  release.set_value();
  maker.Finish();  // the worker has made the level; the map collects it on its next frame
  EXPECT_FALSE(button->Ready());
  run.game.Frames(1);
  EXPECT_TRUE(button->Ready());
  EXPECT_FALSE(button->preparingText->ActiveSelf());
  EXPECT_EQ(asked, std::vector<int>{20270106}) << "made once, for today";
  const auto kept = DailyResults(GameStore::Active()).KeptLevel(kToday);
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, TodaysLevel());

  ASSERT_EQ(run.Menu()->AutomaticWindow(), nullptr) << run.Menu()->AutomaticWindow()->Name();
  ASSERT_TRUE(run.Tap("DailyLevelButton"));
  run.game.Seconds(0.6);
  PlayWindow* window = run.Menu()->windowPlay.Get();
  ASSERT_TRUE(window && window->IsActive());
  auto* title = dynamic_cast<engine::Label*>(window->headerNormal->Find("Title"));
  ASSERT_NE(title, nullptr);
  EXPECT_NE(title->text.find("2027-01-06"), std::string::npos) << title->text;
  EXPECT_EQ(LevelOptions::DailyLevelDate, 20270106);
  const int playLevel = LevelOptions::Level();

  ASSERT_TRUE(run.Tap("PlayLevelButton"));
  run.game.Frames(10);
  ASSERT_EQ(run.Scene(), SceneIndexes::Game);
  ASSERT_NE(GameBoard::Instance, nullptr);
  EXPECT_EQ(GameBoard::Instance->LevelNumber(), 20270106) << "the kept level of the day is played";
  EXPECT_EQ(LevelOptions::Level(), playLevel) << "the numbered level to play stays as it was";
  EXPECT_EQ(PlayerDataManager::LastOpenLevel(), 3) << "the daily level unlocks nothing";
}

TEST(DailyLevelButtonTest, AFailedMakingKeepsNothingAndTheNextOpeningOfTheMapTriesAgain) {
  MakerReset reset;
  DailyLevelMaker& maker = DailyLevelMaker::Shared();
  int attempts = 0;
  maker.make = [&attempts](const DailyDate&) -> std::optional<LevelInfo> {
    // The first attempt fails (a proof that could not run); the second gives a level the game refuses.
    ++attempts;
    if (attempts == 1) return std::nullopt;
    LevelInfo broken = TodaysLevel();
    broken.Moves = 0;
    return broken;
  };
  MapRun run(kWednesday);
  run.OpenMap();
  maker.Finish();
  run.game.Frames(2);
  DailyLevelButton* button = Display(run);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->Ready());
  EXPECT_EQ(attempts, 1) << "not retried within one opening of the map";
  run.OpenMap();
  maker.Finish();
  run.game.Frames(2);
  EXPECT_EQ(attempts, 2);
  ASSERT_NE(Display(run), nullptr);
  EXPECT_FALSE(Display(run)->Ready()) << "a level the game cannot play is not kept";
  EXPECT_FALSE(DailyResults(GameStore::Active()).KeptLevel(kToday));
}

}  // namespace
}  // namespace velvoria

// The daily level in the profile: the kept level of its date only, each date's best result, the days
// won in a row, and a daily win stored under its date without unlocking a numbered level.

#include "game/daily/DailyResults.h"

#include <gtest/gtest.h>

#include "ProgressTestSupport.h"
#include "game/daily/DailyGenerator.h"
#include "game/progress/LevelProgress.h"

namespace velvoria::testing {
namespace {

// Checks the daily results against a real settings store, with dates as the keys. Each call to
// Results() builds a fresh DailyResults over the fixture's current store, so a value read back has
// passed through the store and not through an object kept from the write. The last test goes in
// through LevelProgress instead and reads the outcome back through the same helper. Days are
// written as ISO text, which must be a valid date because Day() dereferences the parse result
// unchecked.
class DailyResultsTest : public StoreFixture {
 protected:
  DailyResults Results() { return DailyResults(GameStore(&Store())); }
  static DailyDate Day(const char* text) { return *DailyDate::Parse(text); }
};

TEST_F(DailyResultsTest, TheKeptLevelBelongsToItsDateAndSurvivesARestart) {
  const DailyDate today = Day("2027-01-04");
  const LevelInfo level = DailyGenerator::Candidate(DailyGenerator::PlanOf(today), 0);
  ASSERT_TRUE(Results().Keep(today, level));
  OpenStore();  // the next run of the game
  const auto kept = Results().KeptLevel(today);
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, level);
  EXPECT_FALSE(Results().KeptLevel(today.Next())) << "tomorrow's level is made afresh";
}

TEST_F(DailyResultsTest, ADamagedKeptRecordReadsAsNoneAndTheDayIsMadeAgain) {
  const DailyDate today = Day("2027-01-04");
  GameStore store(&Store());
  // The stored date matches today, so the date check cannot be what rejects the level; only the
  // record text can.
  store.WriteInt(StoreKeys::DailyLevelDate, today.Number());
  for (const char* text : {"", "0", "zz", "0001ff"}) {
    store.WriteText(StoreKeys::DailyLevelRecord, text);
    EXPECT_FALSE(Results().KeptLevel(today)) << "record \"" << text << "\"";
  }
}

TEST_F(DailyResultsTest, EachDateKeepsItsBestScoreAndStars) {
  struct Play {
    const char* date;
    int score, stars;
    int bestScore, bestStars;  // stored after the play
    const char* why;
  };
  // The rows run in order on one store and build on each other: 900 points with 1 star, then 700
  // with 3, leaves 900 and 3, so score and stars are each kept at their own maximum.
  const Play plays[] = {
      {"2027-01-04", 900, 1, 900, 1, "the first win is stored"},
      {"2027-01-04", 700, 3, 900, 3, "more stars are kept even with a lower score"},
      {"2027-01-04", 1200, 2, 1200, 3, "a higher score is kept, the stars stay"},
      {"2027-01-05", 300, 1, 300, 1, "the next date has a result of its own"},
  };
  for (const Play& play : plays) {
    Results().StoreResult(Day(play.date), play.score, play.stars);
    EXPECT_EQ(Results().Score(Day(play.date)), play.bestScore) << play.why;
    EXPECT_EQ(Results().Stars(Day(play.date)), play.bestStars) << play.why;
  }
  EXPECT_EQ(Results().Stars(Day("2027-01-06")), 0) << "a date not played has no stars";
}

TEST_F(DailyResultsTest, TheStreakCountsDaysWonInARow) {
  struct Case {
    std::vector<const char*> won;
    const char* today;
    int streak;
    const char* why;
  };
  // For the row with the 1st, 3rd and 4th won, counting back from the 4th takes the 4th and 3rd
  // and stops at the missing 2nd, giving 2.
  const Case cases[] = {
      {{}, "2027-01-04", 0, "nothing won"},
      {{"2027-01-04"}, "2027-01-04", 1, "today won"},
      {{"2027-01-02", "2027-01-03"}, "2027-01-04", 2, "today not yet played keeps yesterday's streak"},
      {{"2027-01-01", "2027-01-03", "2027-01-04"}, "2027-01-04", 2, "a missed day ends the streak"},
      {{"2026-12-30", "2026-12-31", "2027-01-01"}, "2027-01-01", 3, "across the turn of the year"},
      {{"2027-01-02"}, "2027-01-04", 0, "yesterday missed: no streak"},
  };
  for (const Case& c : cases) {
    OpenStore();
    // Reopening keeps the stored data, so wins of the previous case would lengthen this streak.
    // Zero stars count as not won; the range covers every date in the table, and numbers in it
    // that are no real date do no harm.
    GameStore(&Store()).Commit([&] {
      for (int number = 20261201; number <= 20270131; ++number)
        GameStore(&Store()).WriteInt(StoreKeys::DailyStars, number, 0);
    });
    for (const char* day : c.won) Results().StoreResult(Day(day), 100, 1);
    EXPECT_EQ(Results().Streak(Day(c.today)), c.streak) << c.why;
  }
}

TEST_F(DailyResultsTest, ADailyWinIsStoredUnderItsDateAndUnlocksNoLevel) {
  PlayerDataManager::SetLastOpenLevel(7);
  LevelOptions::SetLevel(5);
  // A nonzero date here sends the result to that day; the 0 set further down returns to numbered
  // levels, where winning level 7, the newest open one, opens 8.
  LevelOptions::DailyLevelDate = Day("2027-01-04").Number();
  LevelProgress progress;
  progress.StoreResult(DailyGenerator::LevelNumber(Day("2027-01-04")), 1500, 2);
  EXPECT_EQ(Results().Stars(Day("2027-01-04")), 2);
  EXPECT_EQ(Results().Score(Day("2027-01-04")), 1500);
  EXPECT_EQ(PlayerDataManager::LastOpenLevel(), 7) << "a daily level never moves LastOpenLevel";
  EXPECT_EQ(LevelOptions::Level(), 5) << "nor the numbered level to play";
  EXPECT_FALSE(MapSceneOptions::AfterNewLevelComplete);

  LevelOptions::DailyLevelDate = 0;
  progress.StoreResult(7, 900, 1);
  EXPECT_EQ(PlayerDataManager::LastOpenLevel(), 8) << "a numbered level still unlocks the next";
}

}  // namespace
}  // namespace velvoria::testing

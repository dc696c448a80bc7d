// The difficulty rating: a running average per level with its count, a reset, ratings outside 1 to 5
// refused, nonsense in the stored values read as no rating, and a store that keeps nothing said so.

#include "game/progress/LevelHardnessRating.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ProgressTestSupport.h"

namespace velvoria::testing {
namespace {

using LevelHardnessRatingTest = StoreFixture;

TEST_F(LevelHardnessRatingTest, RatingsMakeARunningAveragePerLevel) {
  struct Case {
    std::vector<int> ratings;
    float average;
    const char* shown;  // as the info panel writes it, one decimal
  };
  const Case cases[] = {
      {{}, 0.0f, "0.0"},
      {{5, 2}, 3.5f, "3.5"},
      {{1, 1, 1, 1}, 1.0f, "1.0"},
      {{4, 5, 5}, 14.0f / 3.0f, "4.7"},
  };
  int level = 1;
  for (const Case& c : cases) {
    for (int stars : c.ratings) EXPECT_EQ(LevelHardnessRating::RateLevelHardness(level, stars), "");
    EXPECT_FLOAT_EQ(LevelHardnessRating::GetLevelHardness(level), c.average) << level;
    EXPECT_EQ(LevelHardnessRating::GetRatesCount(level), int(c.ratings.size())) << level;
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", LevelHardnessRating::GetLevelHardness(level));
    EXPECT_STREQ(text, c.shown) << level;
    ++level;
  }
  // Each level keeps its own.
  EXPECT_FLOAT_EQ(LevelHardnessRating::GetLevelHardness(2), 3.5f);
  EXPECT_FLOAT_EQ(LevelHardnessRating::GetLevelHardness(9), 0.0f);
}

TEST_F(LevelHardnessRatingTest, AResetClearsOneLevelsRating) {
  LevelHardnessRating::RateLevelHardness(3, 4);
  LevelHardnessRating::RateLevelHardness(4, 2);
  LevelHardnessRating::ResetLevelHardness(3);
  EXPECT_FLOAT_EQ(LevelHardnessRating::GetLevelHardness(3), 0.0f);
  EXPECT_EQ(LevelHardnessRating::GetRatesCount(3), 0);
  EXPECT_EQ(Store().GetInt("HardnessRatesCount3", -1), 0);
  EXPECT_FLOAT_EQ(LevelHardnessRating::GetLevelHardness(4), 2.0f);
  LevelHardnessRating::RateLevelHardness(3, 5);  // rating starts afresh
  EXPECT_FLOAT_EQ(LevelHardnessRating::GetLevelHardness(3), 5.0f);
}

TEST_F(LevelHardnessRatingTest, ARatingOutsideOneToFiveIsRefusedAndStoresNothing) {
  for (int stars : {0, 6, -1}) {
    EXPECT_FALSE(LevelHardnessRating::RateLevelHardness(5, stars).empty()) << stars;
  }
  EXPECT_FALSE(Store().HasKey("LevelHardness5"));
  EXPECT_FALSE(Store().HasKey("HardnessRatesCount5"));
}

TEST_F(LevelHardnessRatingTest, NonsenseStoredReadsAsNoRatingAndTheNextRatingMendsIt) {
  Store().SetFloat("LevelHardness6", NAN);
  Store().SetInt("HardnessRatesCount6", -8);
  Store().SetFloat("LevelHardness7", 3.0f);
  Store().SetInt("HardnessRatesCount7", 2);
  EXPECT_FLOAT_EQ(LevelHardnessRating::GetLevelHardness(6), 0.0f);
  EXPECT_EQ(LevelHardnessRating::GetRatesCount(6), 0);
  LevelHardnessRating::RateLevelHardness(6, 4);
  EXPECT_FLOAT_EQ(LevelHardnessRating::GetLevelHardness(6), 4.0f);
  EXPECT_EQ(LevelHardnessRating::GetRatesCount(6), 1);
  EXPECT_FLOAT_EQ(LevelHardnessRating::GetLevelHardness(7), 3.0f);  // the neighbour as it was
  EXPECT_EQ(LevelHardnessRating::GetRatesCount(7), 2);
}

// The rating panel shows the failure's message in place of its thanks: a rating kept only for this
// run is not reported as stored.
TEST_F(LevelHardnessRatingTest, ARatingThatCannotBeKeptSaysWhy) {
  CloseStore();
  EXPECT_FALSE(LevelHardnessRating::RateLevelHardness(2, 3).empty());
  engine::SettingsStore memory;  // a store with no file behind it
  engine::SettingsStore::SetActive(&memory);
  EXPECT_FALSE(LevelHardnessRating::RateLevelHardness(2, 3).empty());
  EXPECT_FLOAT_EQ(LevelHardnessRating::GetLevelHardness(2), 3.0f);  // it still counts for this run
  engine::SettingsStore::SetActive(nullptr);
}

}  // namespace
}  // namespace velvoria::testing

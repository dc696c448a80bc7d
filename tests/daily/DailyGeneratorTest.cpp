// The day's candidates: a difficulty that rises through the week, records the validator accepts for
// every date, and the same candidate from the same date, byte for byte.

#include "game/daily/DailyGenerator.h"

#include <gtest/gtest.h>

#include <set>

#include "game/model/LevelCodec.h"
#include "game/model/LevelValidation.h"

namespace velvoria {
namespace {

// A failed encode marks the test as failed here and gives an empty vector, so the caller carries
// on without reading a missing value.
std::vector<std::uint8_t> Bytes(const LevelInfo& info) {
  auto bytes = LevelCodec::Encode(info);
  EXPECT_TRUE(bytes);
  return bytes ? bytes.Value() : std::vector<std::uint8_t>{};
}

TEST(DailyGeneratorTest, TheWeekRisesFromEasyToHard) {
  const LevelHardness week[] = {LevelHardness::EASY,   LevelHardness::EASY,   LevelHardness::NORMAL,
                                LevelHardness::NORMAL, LevelHardness::NORMAL, LevelHardness::HARD,
                                LevelHardness::HARD};
  DailyDate day = *DailyDate::Parse("2027-01-04");  // a Monday
  // Fourteen days take the index round twice: i = 7 is 2027-01-11, a Monday again, and must be as
  // easy as i = 0. The table starts at Monday, so the first date has to be one.
  for (int i = 0; i < 14; ++i, day = day.Next()) {
    const DailyPlan plan = DailyGenerator::PlanOf(day);
    EXPECT_EQ(plan.hardness, week[i % 7]) << day.Text();
    EXPECT_LT(plan.winLowPercent, plan.winHighPercent) << day.Text();
  }
  // A Wednesday and a Saturday: the normal band begins at 55, where the hard one ends, so the two
  // meet without overlapping.
  EXPECT_EQ(DailyGenerator::PlanOf(*DailyDate::Parse("2027-01-06")).winLowPercent, 55);
  EXPECT_EQ(DailyGenerator::PlanOf(*DailyDate::Parse("2027-01-09")).winHighPercent, 55);
}

TEST(DailyGeneratorTest, SixtyDatesInARowGiveCandidatesTheValidatorAccepts) {
  // Sixty days from here end on 2027-03-01, so the walk crosses two month ends.
  DailyDate day = *DailyDate::Parse("2027-01-01");
  std::set<MissionType> missions;
  std::set<std::string> boards;
  for (int i = 0; i < 60; ++i, day = day.Next()) {
    const DailyPlan plan = DailyGenerator::PlanOf(day);
    for (int candidate = 0; candidate < 4; ++candidate) {
      for (int shift : {-9, 0, 9}) {
        const LevelInfo info = DailyGenerator::Candidate(plan, candidate, shift);
        EXPECT_EQ(LevelValidation::Problems(info), std::vector<std::string>{})
            << day.Text() << " candidate " << candidate << " shift " << shift;
        EXPECT_EQ(info.Hardness, plan.hardness);
        // The date doubles as the level number: 2027-01-01 gives 20270101.
        EXPECT_EQ(info.Level, day.Number());
        missions.insert(info.Mission);
        const auto bytes = Bytes(info);
        boards.insert(std::string(bytes.begin(), bytes.end()));
      }
    }
  }
  EXPECT_EQ(missions.size(), 4u) << "score, substrate, bee and number days all appear";
  // 60 dates by 4 candidates by 3 shifts make 720 levels; the set drops equal encodings, so at
  // most 119 may repeat.
  EXPECT_GT(boards.size(), 600u) << "dates and candidates give levels of their own";
}

TEST(DailyGeneratorTest, TheSameDateGivesTheSameBytes) {
  const DailyPlan plan = DailyGenerator::PlanOf(*DailyDate::Parse("2027-03-14"));
  EXPECT_EQ(DailyGenerator::PlanOf(*DailyDate::Parse("2027-03-14")).seed, plan.seed);
  EXPECT_EQ(Bytes(DailyGenerator::Candidate(plan, 2, 3)), Bytes(DailyGenerator::Candidate(plan, 2, 3)));
  EXPECT_NE(Bytes(DailyGenerator::Candidate(plan, 2)), Bytes(DailyGenerator::Candidate(plan, 3)));
  EXPECT_NE(DailyGenerator::PlanOf(*DailyDate::Parse("2027-03-15")).seed, plan.seed);
}

TEST(DailyGeneratorTest, TheRandomNumbersAreFixedByTheirSeed) {
  // The first numbers of seed 1, written down: a change here changes every day's level on every machine.
  DailyRandom random(1);
  // A braced list is evaluated left to right, so first[0] is surely the first draw.
  const std::uint64_t first[] = {random.Next(), random.Next()};
  DailyRandom again(1);
  EXPECT_EQ(again.Next(), first[0]);
  EXPECT_EQ(again.Next(), first[1]);
  // Two generators agreeing would not notice a changed algorithm; only this literal does.
  EXPECT_EQ(first[0], 0x910A2DEC89025CC1ull);
  for (int i = 0; i < 1000; ++i) {
    // The upper bound is exclusive: 3 to 6 may come, 7 may not.
    const int value = random.Range(3, 7);
    EXPECT_TRUE(value >= 3 && value < 7);
  }
  EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its low end";
}

}  // namespace
}  // namespace velvoria

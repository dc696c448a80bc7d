/*
 * Checks the rules for a playable level by spoiling a valid sample and looking for the sentence
 * that reports it. The rules fall into two groups: record problems, about values that are wrong in
 * themselves or contradict each other, and design problems, about a board that cannot serve its
 * mission. Problems joins both lists, and RefusalReason boils the record problems down to one
 * sentence, empty when there are none.
 */
#include "game/model/LevelValidation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "TestLevels.h"

namespace velvoria {
namespace {

// The sample level with enough substrates for its mission.
LevelInfo ValidLevel() {
  auto level = testing::SampleLevel();
  return level;
}

TEST(LevelValidation, AcceptsAGoodLevel) {
  const auto problems = LevelValidation::Problems(ValidLevel());
  // The streamed text is evaluated only when the check fails, that is when the list is not empty,
  // so front() is valid here.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(LevelValidation, ReportsEachProblem) {
  struct Case {
    const char* name;
    std::function<void(LevelInfo&)> damage;
    const char* problem;
  };
  // One change can cause several problems, as a wrong board height does for both masks, so each
  // case looks for its own sentence among all of them. Messages give positions as column, then
  // row, the reverse of the mask's arguments: ItemsMask(1, 0) is reported as (0,1). Equal star
  // thresholds count as not rising, and INT32_MIN makes sure that the lowest value is still
  // printed in full.
  const Case cases[] = {
      {"mask height", [](LevelInfo& l) { l.BoardHeight = 7; }, "CellsMask is 6x5 but the board is 7x5"},
      {"items mask", [](LevelInfo& l) { l.ItemsMask = LevelMask<ItemInfo>(6, 4); },
       "ItemsMask is 6x4 but the board is 6x5"},
      {"max number", [](LevelInfo& l) { l.MaxNumber = 24; },
       "its highest stone number is 24, not 8, 16, 32, 64 or 128 (MaxNumber)"},
      {"item number", [](LevelInfo& l) { l.ItemsMask(1, 0).Number = 6; }, "item at (0,1) has number 6"},
      {"item type", [](LevelInfo& l) { l.ItemsMask(1, 0).Type = 14; },
       "item at (0,1) has the unknown type 14"},
      {"mission class", [](LevelInfo& l) { l.MissionInfo = std::make_unique<MissionInfoFreeBees>(1); },
       "Mission is DESTROY_SUBSTRATE but MissionInfo is a MissionInfoFreeBees"},
      {"missing record", [](LevelInfo& l) { l.MissionInfo.reset(); }, "MissionInfo is missing"},
      {"record without mission", [](LevelInfo& l) { l.Mission = MissionType::NONE; },
       "Mission is NONE but MissionInfo holds a MissionInfoSubstrate"},
      {"record type", [](LevelInfo& l) { l.MissionInfo->SetType(MissionType::FREE_BEES); },
       "MissionInfo.Type is FREE_BEES but Mission is DESTROY_SUBSTRATE"},
      {"stars", [](LevelInfo& l) { l.Star2 = l.Star3; }, "the thresholds are not rising"},
      {"moves", [](LevelInfo& l) { l.Moves = 0; }, "Moves is 0"},
      {"negative moves", [](LevelInfo& l) { l.Moves = -1; }, "Moves is -1, the level needs at least 1"},
      {"lowest moves", [](LevelInfo& l) { l.Moves = INT32_MIN; },
       "Moves is -2147483648, the level needs at least 1"},
      {"odd number", [](LevelInfo& l) { l.ItemsMask(1, 0).Number = 3; }, "item at (0,1) has number 3"},
      {"negative number", [](LevelInfo& l) { l.ItemsMask(1, 0).Number = -8; }, "item at (0,1) has number -8"},
      {"masks larger than the board", [](LevelInfo& l) { l.BoardHeight = 4; },
       "CellsMask is 6x5 but the board is 4x5"},
      {"stars falling", [](LevelInfo& l) { std::swap(l.Star1, l.Star3); }, "the thresholds are not rising"},
      {"substrates", [](LevelInfo& l) { l.MissionInfo = std::make_unique<MissionInfoSubstrate>(3); },
       "the mission needs 3 substrates, the board has 2"},
      {"done already", [](LevelInfo& l) { l.MissionInfo = std::make_unique<MissionInfoSubstrate>(0); },
       "the mission is complete before the first move"},
      {"bees",
       [](LevelInfo& l) {
         // Mission and record change together. With only one of them changed the level would have
         // a mismatched record, and the count of bees would not be checked at all.
         l.Mission = MissionType::FREE_BEES;
         l.MissionInfo = std::make_unique<MissionInfoFreeBees>(1);
       },
       "the mission needs 1 bees, the board has 0"},
      {"drag items",
       [](LevelInfo& l) {
         l.Mission = MissionType::COLLECT_DRAG_ITEMS;
         // The sample board holds one drag item, so asking for two falls one short.
         l.MissionInfo = std::make_unique<MissionInfoDragItems>(2);
       },
       "the mission needs 2 drag items, the board has 1"},
      {"drag target",
       [](LevelInfo& l) {
         l.Mission = MissionType::COLLECT_DRAG_ITEMS;
         // One drag item is asked for and one is there, so the count is met and the missing
         // DRAG_TARGET cell is the problem under test.
         l.MissionInfo = std::make_unique<MissionInfoDragItems>(1);
       },
       "the mission needs a DRAG_TARGET cell"},
      {"numbers",
       [](LevelInfo& l) {
         l.Mission = MissionType::COLLECT_NUMBERS;
         l.MissionInfo = std::make_unique<MissionInfoCollectNumbers>(CollectNumbersInfo(32, 3));
       },
       "collectNumbers1 asks for stones of 32"},
      {"level", [](LevelInfo& l) { l.Level = 0; }, "Level is 0"},
      {"substrate health", [](LevelInfo& l) { l.CellsMask(0, 0).Health = 3; },
       "SUBSTRATE at (0,0) has health 3, not 1 to 2"},
      {"thin substrate", [](LevelInfo& l) { l.CellsMask(0, 0).Health = 0; },
       "SUBSTRATE at (0,0) has health 0, not 1 to 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh valid level, so the damage does not add up.
    auto level = ValidLevel();
    c.damage(level);
    const auto problems = LevelValidation::Problems(level);
    bool found = false;
    for (const auto& problem : problems) found = found || problem.find(c.problem) != std::string::npos;
    // An empty list has no front element, so the failure text needs its own wording for that case.
    EXPECT_TRUE(found) << (problems.empty() ? std::string("no problem reported") : problems.front());
  }
}

TEST(LevelValidation, BoardsWithoutGeneratorsNeedASureMove) {
  auto level = ValidLevel();
  // The sample's generators sit in row 5, the top one, and making that row SIMPLE leaves the board
  // with none.
  for (int column = 0; column < level.BoardWidth; ++column)
    level.CellsMask(5, column).Type = CellType::SIMPLE;
  // With number 0 in each slot no stone has a known value, so no move can be counted on.
  for (auto& item : level.ItemsMask.Cells()) item = ItemInfo{0, 0};
  const auto random = LevelValidation::Problems(level);
  // Exactly one problem shows that the change broke nothing else, so the later checks for an empty
  // list depend on the sure move alone.
  ASSERT_EQ(random.size(), 1u);
  EXPECT_NE(random[0].find("no generator"), std::string::npos);
  // Three 4s with two of them side by side give a move for certain.
  level.ItemsMask(1, 0) = {4, 0};
  level.ItemsMask(2, 0) = {4, 0};
  // The third 4 lies at row 4, column 3, away from the pair in column 0, so the three need not be
  // close together to count as a sure move.
  level.ItemsMask(4, 3) = {4, 0};
  EXPECT_TRUE(LevelValidation::Problems(level).empty());
  // Not when the third one lies under glass.
  level.CellsMask(4, 3).Type = CellType::GLASS;
  EXPECT_FALSE(LevelValidation::Problems(level).empty());
}

// The game refuses a level for its record problems and plays one with only design problems: a board
// without a sure move still gets new stones. The refusal names the first problem and counts the rest.
TEST(LevelValidation, TheGameRefusesRecordProblemsOnly) {
  auto level = ValidLevel();
  EXPECT_EQ(LevelValidation::RefusalReason(level), "");
  // The mission now wants 3 substrates and the board has 2, a shortage that belongs to the design
  // problems.
  level.MissionInfo = std::make_unique<MissionInfoSubstrate>(3);
  EXPECT_TRUE(LevelValidation::RecordProblems(level).empty());
  ASSERT_EQ(LevelValidation::DesignProblems(level).size(), 1u);
  EXPECT_EQ(LevelValidation::RefusalReason(level), "") << "a design problem alone is no reason to refuse";
  EXPECT_EQ(LevelValidation::Problems(level), LevelValidation::DesignProblems(level));

  level.Moves = INT32_MIN;
  EXPECT_EQ(LevelValidation::RefusalReason(level), "Moves is -2147483648, the level needs at least 1");
  // Neither 3 nor -8 is a valid stone number, so together with Moves there are three record
  // problems. The refusal names the first and counts 2 more, leaving the substrate shortage out of
  // the count.
  level.ItemsMask(1, 0).Number = 3;
  level.ItemsMask(1, 1).Number = -8;
  EXPECT_EQ(LevelValidation::RefusalReason(level),
            "Moves is -2147483648, the level needs at least 1 (and 2 more problems)");
  // The tool lists the same sentences, the record's first.
  const auto all = LevelValidation::Problems(level);
  // Three record problems and the one design problem make 4.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all.front(), "Moves is -2147483648, the level needs at least 1");
  EXPECT_EQ(all.back(), LevelValidation::DesignProblems(level).front());
}

// A mission record of the wrong class is a record problem, and the design checks, which read the record
// as its mission's class, leave it alone.
TEST(LevelValidation, AMismatchedMissionRecordIsNeverReadAsTheWrongClass) {
  auto level = ValidLevel();
  // Only Mission changes, so the record is still a MissionInfoSubstrate and the two disagree.
  level.Mission = MissionType::COLLECT_NUMBERS;
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // reason begins with the text.
  EXPECT_EQ(LevelValidation::RefusalReason(level).rfind("Mission is COLLECT_NUMBERS but MissionInfo is a", 0),
            0u)
      << LevelValidation::RefusalReason(level);
  // Reading a MissionInfoSubstrate through a cast to MissionInfoCollectNumbers would be undefined
  // behaviour, so an empty list is the expected answer for a mismatch, not a sign of a good
  // design.
  EXPECT_TRUE(LevelValidation::DesignProblems(level).empty());
}

}  // namespace
}  // namespace velvoria

/*
 * Pins the value behaviour of the level record and its helpers: deep copying, equality over the
 * members, the allowed highest stone numbers, the row-by-row grid and the marker for a slot
 * without an item. The record tests start from the shared sample level, change one thing and
 * compare with an untouched copy.
 */
#include "game/model/LevelInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestLevels.h"
#include "game/model/MissionInfo.h"

namespace velvoria {
namespace {

TEST(LevelInfo, CopiesOwnTheirMissionRecord) {
  auto original = testing::SampleLevel();
  LevelInfo copy = original;
  ASSERT_NE(copy.MissionInfo, nullptr);
  EXPECT_NE(copy.MissionInfo.get(), original.MissionInfo.get());
  EXPECT_EQ(copy, original);
  // The copy must not see this change, which holds only if copying clones the record. The cast
  // relies on the sample carrying a MissionInfoSubstrate.
  static_cast<MissionInfoSubstrate&>(*original.MissionInfo).SetSubstrateCount(0);
  EXPECT_NE(copy, original);
  copy = original;
  EXPECT_EQ(copy, original);
}

TEST(LevelInfo, EqualityLooksAtEveryMember) {
  const auto base = testing::SampleLevel();
  auto changed = base;
  changed.ItemsMask(1, 0).Number = 8;
  EXPECT_NE(changed, base);
  // Assigning base back undoes the last change, so each comparison differs in a single member.
  changed = base;
  changed.MissionInfo.reset();
  EXPECT_NE(changed, base);
  changed = base;
  changed.ColorBombLocked = true;
  EXPECT_NE(changed, base);
  // The float is compared by its bits, so a NaN rating equals itself.
  changed = base;
  changed.LevelHardnessRate = std::numeric_limits<float>::quiet_NaN();
  LevelInfo nan = changed;
  EXPECT_EQ(nan, changed);
}

TEST(LevelInfo, MaxNumberIsOneOfTheStoneNumbersFromEightTo128) {
  const struct {
    int number;
    bool allowed;
  } cases[] = {{8, true},  {16, true}, {32, true},  {64, true},   {128, true}, {0, false},
               {1, false}, {4, false}, {24, false}, {256, false}, {-8, false}};
  for (const auto& c : cases) EXPECT_EQ(IsAllowedMaxNumber(c.number), c.allowed) << c.number;
  // Messages list them in words.
  EXPECT_EQ(AllowedMaxNumbersText(), "8, 16, 32, 64 or 128");
}

TEST(LevelMask, IndexesRowThenColumn) {
  LevelMask<int> mask(2, 3, 0);
  mask(1, 2) = 5;
  // Cells are stored row after row: row 1, column 2 of a three-column grid is index 1 * 3 + 2 = 5.
  EXPECT_EQ(mask.Cells()[1 * 3 + 2], 5);
  EXPECT_TRUE(mask.Contains(1, 2));
  EXPECT_FALSE(mask.Contains(2, 0));
  EXPECT_FALSE(mask.Contains(0, 3));
  EXPECT_FALSE(mask.Contains(-1, 0));
  // A grid with no rows or no columns is empty in both directions.
  const LevelMask<int> flat(0, 4);
  EXPECT_TRUE(flat.Empty());
  EXPECT_EQ(flat.Columns(), 0);
}

TEST(ItemInfo, MinusOneMeansNoItem) {
  EXPECT_FALSE((ItemInfo{8, -1}).HasItem());
  EXPECT_TRUE((ItemInfo{0, 0}).HasItem());
}

}  // namespace
}  // namespace velvoria

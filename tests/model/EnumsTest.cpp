/*
 * Checks the integer values of the game's enums and the lookups between value and name. The first
 * test fixes chosen enumerators to their numbers, the second takes names there and back and checks
 * the counts, and the third tries numbers and names that belong to no enumerator. The lookups
 * return an empty result for unknown input, so a caller has to test it before use.
 */
#include "game/model/Enums.h"

#include <gtest/gtest.h>

namespace velvoria {
namespace {

// Every stored value must keep its position: level files and the settings store hold these integers.
TEST(Enums, ValuesAreTheirPositions) {
  EXPECT_EQ(static_cast<int>(CellType::DRAG_TARGET), 9);
  EXPECT_EQ(static_cast<int>(CellType::CHAIN), 10);
  EXPECT_EQ(static_cast<int>(CellType::NOT_DETSROYABLE_BLOCK), 2);
  EXPECT_EQ(static_cast<int>(ItemType::COLOR_BOMB), 7);
  EXPECT_EQ(static_cast<int>(ItemType::MEGA_BOMB), 10);
  EXPECT_EQ(static_cast<int>(ItemType::COLLECTABLE_3), 13);
  EXPECT_EQ(static_cast<int>(GameState::LEVEL_FAILED), 8);
  EXPECT_EQ(static_cast<int>(MissionType::COLLECT_NUMBERS), 6);
  EXPECT_EQ(static_cast<int>(BoosterType::ADDITIONLA_MOVES), 0);
  EXPECT_EQ(static_cast<int>(BoosterType::COLOR_BOMB), 7);
  EXPECT_EQ(static_cast<int>(LevelHardness::VERY_HARD), 3);
  EXPECT_EQ(static_cast<int>(LineDestroyerOrientation::DEGREES_120), 2);
}

TEST(Enums, NamesMatchValues) {
  for (std::size_t i = 0; i < EnumCount<CellType>(); ++i) {
    const auto value = static_cast<CellType>(i);
    EXPECT_EQ(EnumFromName<CellType>(EnumName(value)), value);
  }
  // The names are compared as spelled in the enum, so correcting a spelling there breaks this
  // test.
  EXPECT_EQ(EnumName(CellType::DETSROYABLE_BLOCK), "DETSROYABLE_BLOCK");
  EXPECT_EQ(EnumName(ItemType::COLOR_BOMB_LINE), "COLOR_BOMB_LINE");
  EXPECT_EQ(EnumName(MissionType::COLLECT_DRAG_ITEMS), "COLLECT_DRAG_ITEMS");
  EXPECT_EQ(EnumName(BoosterType::CROSSDESTROYER), "CROSSDESTROYER");
  EXPECT_EQ(EnumName(GameState::BOOSTER_USE), "BOOSTER_USE");
  EXPECT_EQ(EnumName(LineDestroyerOrientation::DEGREES_60), "DEGREES_60");
  // Positions start at 0, so a count is one more than the last value: COLLECTABLE_3 is 13 and
  // ItemType has 14.
  EXPECT_EQ(EnumCount<ItemType>(), 14u);
  EXPECT_EQ(EnumCount<GameState>(), 9u);
  EXPECT_EQ(EnumCount<BoosterType>(), 8u);
}

TEST(Enums, ValuesOutsideTheListAreRefused) {
  // COLLECT_NUMBERS is 6, so 7 is the first value past the end.
  EXPECT_FALSE(EnumFromValue<MissionType>(7));
  EXPECT_FALSE(EnumFromValue<MissionType>(-1));
  EXPECT_FALSE(EnumFromValue<CellType>(11));
  EXPECT_FALSE(EnumFromValue<LevelHardness>(4));
  EXPECT_EQ(EnumFromValue<LevelHardness>(3), LevelHardness::VERY_HARD);
  EXPECT_TRUE(EnumName(static_cast<CellType>(42)).empty());
  // The match is exact: the usual spelling of DETSROYABLE_BLOCK finds nothing.
  EXPECT_FALSE(EnumFromName<CellType>("DESTROYABLE_BLOCK"));
  EXPECT_FALSE(EnumFromName<CellType>("simple"));
}

}  // namespace
}  // namespace velvoria

/*
 * Pins down the behaviour shared by the mission records: counts that cannot go below zero,
 * completion derived from those counts, hashes, member listing, and copying and comparing. Values
 * are set through constructors, setters or SetMember by name, and the same clamping is expected on
 * each route. The hash tests fix exact numbers, so a change in field order or in the multiplier
 * shows at once. The last test ties each mission type to a class name and back through
 * CreateMissionInfo.
 */
#include "game/model/MissionInfo.h"

#include <gtest/gtest.h>

#include <functional>

namespace velvoria {
namespace {

TEST(MissionInfo, ConstructorsSetTheirOwnTypeAndCounts) {
  const MissionInfoSubstrate substrate(5);
  EXPECT_EQ(substrate.Type(), MissionType::DESTROY_SUBSTRATE);
  EXPECT_EQ(substrate.SubstrateCount(), 5);
  const MissionInfoFreeBees bees(3);
  EXPECT_EQ(bees.Type(), MissionType::FREE_BEES);
  EXPECT_EQ(bees.BeesCount(), 3);
  const MissionInfoCollectItems items(1, 2, 3);
  EXPECT_EQ(items.Type(), MissionType::COLLECT_ITEMS);
  EXPECT_EQ(items.GameBoardItemsLimit, 3);
  // The three-count constructor leaves the drop flags off, while the board limit just checked
  // starts at 3.
  EXPECT_FALSE(items.IsNeedDropNewItems || items.IsNeedDropItem1 || items.IsNeedDropItem2 ||
               items.IsNeedDropItem3);
  // Packs the three counts into decimal digits, so 1, 2, 3 gives 123 and any swapped pair gives
  // another number.
  EXPECT_EQ(items.Item1Count() * 100 + items.Item2Count() * 10 + items.Item3Count(), 123);
  const MissionInfoCollectBoosters boosters(4, 6);
  EXPECT_EQ(boosters.Type(), MissionType::COLLECT_BOOSTERS);
  EXPECT_EQ(boosters.BombsCount(), 4);
  EXPECT_EQ(boosters.LineDestroyerCount(), 6);
  const MissionInfoDragItems drag(2);
  EXPECT_EQ(drag.Type(), MissionType::COLLECT_DRAG_ITEMS);
  EXPECT_EQ(drag.ItemsCount(), 2);
  // The empty braces make a slot of number 0 and count 0, which is how an unused slot looks.
  const MissionInfoCollectNumbers numbers({8, 10}, {16, 2}, {});
  EXPECT_EQ(numbers.Type(), MissionType::COLLECT_NUMBERS);
  EXPECT_EQ(numbers.CollectNumbers1(), CollectNumbersInfo(8, 10));
  EXPECT_EQ(numbers.CollectNumbers2(), CollectNumbersInfo(16, 2));
  EXPECT_EQ(numbers.CollectNumbers3(), CollectNumbersInfo(0, 0));
}

// Every count setter (and constructor) stores 0 for a negative value and keeps 0 and positives.
TEST(MissionInfo, CountSettersStoreZeroForNegatives) {
  struct Case {
    const char* name;
    // Each function builds a new record, stores the value and reads it back, so no state passes
    // from one input to the next and one table can cover unrelated classes.
    std::function<int(int)> setThenGet;
  };
  const Case cases[] = {
      {"SubstrateCount",
       [](int v) {
         MissionInfoSubstrate m;
         m.SetSubstrateCount(v);
         return m.SubstrateCount();
       }},
      {"BeesCount",
       [](int v) {
         MissionInfoFreeBees m;
         m.SetBeesCount(v);
         return m.BeesCount();
       }},
      {"Item1Count",
       [](int v) {
         MissionInfoCollectItems m;
         m.SetItem1Count(v);
         return m.Item1Count();
       }},
      {"Item2Count",
       [](int v) {
         MissionInfoCollectItems m;
         m.SetItem2Count(v);
         return m.Item2Count();
       }},
      {"Item3Count",
       [](int v) {
         MissionInfoCollectItems m;
         m.SetItem3Count(v);
         return m.Item3Count();
       }},
      {"BombsCount",
       [](int v) {
         MissionInfoCollectBoosters m;
         m.SetBombsCount(v);
         return m.BombsCount();
       }},
      {"LineDestroyerCount",
       [](int v) {
         MissionInfoCollectBoosters m;
         m.SetLineDestroyerCount(v);
         return m.LineDestroyerCount();
       }},
      {"ItemsCount",
       [](int v) {
         MissionInfoDragItems m;
         m.SetItemsCount(v);
         return m.ItemsCount();
       }},
      {"CollectNumbers1.Count",
       [](int v) {
         MissionInfoCollectNumbers m;
         // The number 4 is only a filler, since just the count is read back; the check after the
         // loop covers the number.
         m.SetCollectNumbers1({4, v});
         return m.CollectNumbers1().Count;
       }},
      {"CollectNumbers2.Count",
       [](int v) {
         MissionInfoCollectNumbers m;
         m.SetCollectNumbers2({4, v});
         return m.CollectNumbers2().Count;
       }},
      {"CollectNumbers3.Count",
       [](int v) {
         MissionInfoCollectNumbers m;
         m.SetCollectNumbers3({4, v});
         return m.CollectNumbers3().Count;
       }},
      {"constructor", [](int v) { return MissionInfoSubstrate(v).SubstrateCount(); }},
      {"numbers constructor",
       [](int v) {
         return MissionInfoCollectNumbers({2, v}).CollectNumbers1().Count;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The inputs sit on both sides of the limit and at both ends of the int range: -1 and
    // INT32_MIN become 0, while 0, 1 and INT32_MAX come back unchanged.
    EXPECT_EQ(c.setThenGet(-1), 0);
    EXPECT_EQ(c.setThenGet(INT32_MIN), 0);
    EXPECT_EQ(c.setThenGet(0), 0);
    EXPECT_EQ(c.setThenGet(1), 1);
    EXPECT_EQ(c.setThenGet(INT32_MAX), INT32_MAX);
  }
  // The slot keeps its number when its negative count is cleared.
  MissionInfoCollectNumbers numbers;
  // Clamping applies to the count alone, so {32, -4} is stored as {32, 0} and not as an empty
  // slot.
  numbers.SetCollectNumbers2({32, -4});
  EXPECT_EQ(numbers.CollectNumbers2(), CollectNumbersInfo(32, 0));
}

TEST(MissionInfo, CompleteExactlyWhenEveryCountIsZero) {
  EXPECT_TRUE(MissionInfoSubstrate(0).IsMissionComplete());
  EXPECT_FALSE(MissionInfoSubstrate(1).IsMissionComplete());
  EXPECT_TRUE(MissionInfoFreeBees(0).IsMissionComplete());
  EXPECT_FALSE(MissionInfoFreeBees(2).IsMissionComplete());
  EXPECT_TRUE(MissionInfoCollectItems(0, 0, 0).IsMissionComplete());
  // A single count left in the last place, and then in the first, shows that completion does not
  // stop at one of the fields.
  EXPECT_FALSE(MissionInfoCollectItems(0, 0, 1).IsMissionComplete());
  EXPECT_FALSE(MissionInfoCollectItems(1, 0, 0).IsMissionComplete());
  EXPECT_TRUE(MissionInfoCollectBoosters(0, 0).IsMissionComplete());
  EXPECT_FALSE(MissionInfoCollectBoosters(0, 1).IsMissionComplete());
  EXPECT_FALSE(MissionInfoCollectBoosters(1, 0).IsMissionComplete());
  EXPECT_TRUE(MissionInfoDragItems(0).IsMissionComplete());
  EXPECT_FALSE(MissionInfoDragItems(3).IsMissionComplete());
  // Only the counts matter: slots with numbers but no count left are done.
  EXPECT_TRUE(MissionInfoCollectNumbers({8, 0}, {16, 0}, {4, 0}).IsMissionComplete());
  EXPECT_FALSE(MissionInfoCollectNumbers({8, 0}, {16, 0}, {4, 1}).IsMissionComplete());
  // Negative counts were stored as 0, so such a record counts as complete.
  EXPECT_TRUE(MissionInfoDragItems(-3).IsMissionComplete());
}

TEST(MissionInfo, HashCodesFollowTheCountsInDeclaredOrder) {
  // The hash starts at 17 and, for each count in turn, multiplies by 23 and adds it. With one
  // count of 0 that leaves 17 * 23 = 391, and a count of 5 gives 396.
  EXPECT_EQ(MissionInfoSubstrate(0).GetHashCode(), 17 * 23);
  EXPECT_EQ(MissionInfoSubstrate(5).GetHashCode(), 17 * 23 + 5);
  EXPECT_EQ(MissionInfoFreeBees(9).GetHashCode(), 17 * 23 + 9);
  EXPECT_EQ(MissionInfoDragItems(2).GetHashCode(), 17 * 23 + 2);
  EXPECT_EQ(MissionInfoCollectBoosters(3, 4).GetHashCode(), 17 * 23 * 23 + 23 * 3 + 4);
  // Order matters because earlier counts are multiplied more often: (3, 4) gives 8993 + 69 + 4 =
  // 9066, but (4, 3) gives 9088.
  EXPECT_NE(MissionInfoCollectBoosters(3, 4).GetHashCode(), MissionInfoCollectBoosters(4, 3).GetHashCode());
  EXPECT_EQ(MissionInfoCollectItems(1, 2, 3).GetHashCode(), 17 * 23 * 23 * 23 + 23 * 23 * 1 + 23 * 2 + 3);
  // The flags and the limit are not counts and do not change the hash.
  MissionInfoCollectItems flagged(1, 2, 3);
  flagged.IsNeedDropItem2 = true;
  flagged.GameBoardItemsLimit = 9;
  EXPECT_EQ(flagged.GetHashCode(), MissionInfoCollectItems(1, 2, 3).GetHashCode());

  EXPECT_EQ(CollectNumbersInfo(8, 10).GetHashCode(), 17 * 23 * 23 + 23 * 8 + 10);
  const int h1 = CollectNumbersInfo(8, 10).GetHashCode();
  const int h2 = CollectNumbersInfo(16, 2).GetHashCode();
  const int h3 = CollectNumbersInfo(0, 0).GetHashCode();
  // A slot enters the record's hash through its own hash, not through its raw number and count. An
  // empty slot therefore still adds 8993, the hash of {0, 0}.
  EXPECT_EQ(MissionInfoCollectNumbers({8, 10}, {16, 2}, {}).GetHashCode(),
            17 * 23 * 23 * 23 + 23 * 23 * h1 + 23 * h2 + h3);
}

TEST(MissionInfo, HashCodesWrapAroundLikeThirtyTwoBitArithmetic) {
  // 17 * 23 + INT32_MAX overflows to a negative number, as unchecked 32-bit arithmetic does.
  EXPECT_EQ(MissionInfoSubstrate(INT32_MAX).GetHashCode(), INT32_MIN + 17 * 23 - 1);
  // The sum is done in unsigned arithmetic, where wrapping is defined, and converted at the end;
  // in signed arithmetic the overflow would be undefined. The result here is 8969.
  const auto wrapped = static_cast<std::int32_t>(
      17u * 23u * 23u + 23u * static_cast<std::uint32_t>(INT32_MAX) + static_cast<std::uint32_t>(INT32_MAX));
  EXPECT_EQ(MissionInfoCollectBoosters(INT32_MAX, INT32_MAX).GetHashCode(), wrapped);
  // 23 * 0x80000000 wraps to 0x80000000, and adding 0x7FFFFFFF gives 0xFFFFFFFF, which acts as -1.
  // The hash is therefore 8993 - 1 = 8992.
  EXPECT_EQ(CollectNumbersInfo(INT32_MIN, INT32_MAX).GetHashCode(),
            static_cast<std::int32_t>(17u * 23u * 23u + 23u * 0x80000000u + 0x7FFFFFFFu));
}

TEST(MissionInfo, MembersAreListedInDeclaredOrder) {
  const MissionInfoCollectItems items(1, 2, 3);
  std::vector<std::string_view> names;
  for (const auto& member : items.Members()) names.push_back(member.name);
  // The public flags and the limit come first, then the type, then the counts. The vector
  // comparison checks order as well as content, so reordering the list fails here.
  EXPECT_EQ(names, (std::vector<std::string_view>{"IsNeedDropNewItems", "IsNeedDropItem1", "IsNeedDropItem2",
                                                  "IsNeedDropItem3", "GameBoardItemsLimit", "Type",
                                                  "item1Count", "item2Count", "item3Count"}));
  const MissionInfoCollectNumbers numbers;
  names.clear();
  for (const auto& member : numbers.Members()) names.push_back(member.name);
  EXPECT_EQ(names,
            (std::vector<std::string_view>{"Type", "collectNumbers1", "collectNumbers2", "collectNumbers3"}));
}

TEST(MissionInfo, SetMemberGoesThroughTheSetters) {
  MissionInfoCollectBoosters boosters;
  // The value goes through the same clamp as SetBombsCount, so -7 is stored as 0 and the call
  // still reports success.
  EXPECT_TRUE(boosters.SetMember("bombsCount", std::int32_t{-7}));
  EXPECT_EQ(boosters.BombsCount(), 0);
  EXPECT_TRUE(boosters.SetMember("LineDestroyerCount", std::int32_t{5}));
  EXPECT_EQ(boosters.LineDestroyerCount(), 5);
  // The type is an ordinary member here and can be set to one that does not match the class.
  EXPECT_TRUE(boosters.SetMember("Type", MissionType::FREE_BEES));
  EXPECT_EQ(boosters.Type(), MissionType::FREE_BEES);
  // False is returned both for a name that this class does not have and, on the next line, for a
  // known name with a value of the wrong type.
  EXPECT_FALSE(boosters.SetMember("beesCount", std::int32_t{1}));
  EXPECT_FALSE(boosters.SetMember("bombsCount", true));
  MissionInfoCollectNumbers numbers;
  EXPECT_TRUE(numbers.SetMember("collectNumbers3", CollectNumbersInfo(64, -1)));
  EXPECT_EQ(numbers.CollectNumbers3(), CollectNumbersInfo(64, 0));
}

TEST(MissionInfo, ClonesAreEqualAndIndependent) {
  MissionInfoCollectItems original(4, 5, 6);
  original.IsNeedDropItem1 = true;
  const auto copy = original.Clone();
  EXPECT_TRUE(copy->Equals(original));
  // Changing the original after the copy shows that the clone holds its own counts.
  original.SetItem2Count(0);
  EXPECT_FALSE(copy->Equals(original));
  // Both records hold one count of 1 and hash to 392, so equality has to look at the class or type
  // and not only at the counts or the hash.
  EXPECT_FALSE(MissionInfoSubstrate(1).Equals(MissionInfoFreeBees(1)));
}

TEST(MissionInfo, ClassNamesBelongToMissions) {
  EXPECT_EQ(MissionClassName(MissionType::NONE), "");
  EXPECT_EQ(MissionClassName(MissionType::DESTROY_SUBSTRATE), "MissionInfoSubstrate");
  EXPECT_EQ(MissionClassName(MissionType::COLLECT_NUMBERS), "MissionInfoCollectNumbers");
  // A value outside the known missions gives an empty name, the same answer as NONE.
  EXPECT_EQ(MissionClassName(static_cast<MissionType>(7)), "");
  // Counting starts at 1 to pass over NONE, which has no class. A mission type added to the enum
  // without a class name or a creator fails in this loop.
  for (std::size_t i = 1; i < EnumCount<MissionType>(); ++i) {
    const auto mission = static_cast<MissionType>(i);
    const auto record = CreateMissionInfo(MissionClassName(mission));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Type(), mission);
    EXPECT_EQ(record->ClassName(), MissionClassName(mission));
  }
  EXPECT_EQ(CreateMissionInfo("MissionInfoSomething"), nullptr);
}

}  // namespace
}  // namespace velvoria

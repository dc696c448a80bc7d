// Special-item rules on their own: the fifteen drop combinations with their booster and quest counts,
// the colour bomb's choice of number, the bomb's claimed ring and the level-end set-off, on cells of a
// real board and a stand-in for the board that records what the rules report.

#include "game/specials/SpecialItems.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

class RecordingSpecialsBoard : public SpecialItems::Board {
 public:
  void AddScore(int points, engine::Vec2, int) override { score += points; }
  void HitItemInCell(HexaCell& cell, bool, int points) override {
    if (cell.Item) score += points;
    ++hits;
  }
  void ShowItemExplosion(engine::Vec2) override {}
  void HitCellByExplosion(HexaCell&) override { ++hits; }
  void HitCellByColorBomb(HexaCell&) override { ++hits; }
  bool IsMergeCell(const HexaCell&) const override { return false; }
  void OnBoosterCollected(ItemType type) override { boosters.push_back(std::string(EnumName(type))); }
  void AddQuestCount(QuestType type, int count) override { quests[std::string(EnumName(type))] += count; }
  engine::Random& BoardRandom() override { return random; }
  int BasePoints() const override { return 50; }
  engine::Vec2 FlyBonusStartPosition() const override { return {}; }

  int score = 0;
  int hits = 0;
  std::vector<std::string> boosters;
  std::map<std::string, int> quests;
  engine::Random random{3};
};

// A board built from rows, and the rules over its grid reporting to a recorder. One at a time: the
// board is the live board of the game while it exists.
struct RulesOnBoard {
  explicit RulesOnBoard(const std::vector<std::string>& rows)
      : board(BuildBoard(world, MakeLevel(rows))), rules(board, recorder, board.Grid()) {}
  Item& ItemAt(int x, int y) { return *board.CellAt(x, y)->Item; }
  HexaCell& CellAt(int x, int y) { return *board.CellAt(x, y); }

  BoardWorld world;
  RecordingSpecialsBoard recorder;
  GameBoard& board;
  SpecialItems rules;
};

class SpecialItemsTest : public BoardTest {};

struct Combination {
  ItemType dragged, target;
  ItemType result;
  std::vector<std::string> boosters;
  std::map<std::string, int> quests;
};

TEST_F(SpecialItemsTest, EveryDropCombinationGivesItsItemAndCounts) {
  using T = ItemType;
  const Combination table[] = {
      {T::COLOR_BOMB, T::COLOR_BOMB, T::MEGA_BOMB, {}, {{"TriggerColorBomb", 2}, {"CombineColorVsColor", 1}}},
      {T::CROSS_DESTROYER,
       T::CROSS_DESTROYER,
       T::MEGA_BOMB,
       {},
       {{"TriggerCrossBomb", 2}, {"CombineCrossVsCross", 1}}},
      {T::COLOR_BOMB,
       T::CROSS_DESTROYER,
       T::MEGA_BOMB,
       {},
       {{"TriggerColorBomb", 1}, {"TriggerCrossBomb", 1}, {"CombineColorVsCross", 1}}},
      {T::CROSS_DESTROYER,
       T::COLOR_BOMB,
       T::MEGA_BOMB,
       {},
       {{"TriggerColorBomb", 1}, {"TriggerCrossBomb", 1}, {"CombineColorVsCross", 1}}},
      {T::COLOR_BOMB, T::BOMB, T::COLOR_BOMB_BOMB, {}, {{"TriggerColorBomb", 1}, {"CombineColorVsBomb", 1}}},
      {T::COLOR_BOMB,
       T::LINE_DESTROYER,
       T::COLOR_BOMB_LINE,
       {},
       {{"TriggerColorBomb", 1}, {"CombineColorVsLine", 1}}},
      {T::LINE_DESTROYER,
       T::CROSS_DESTROYER,
       T::SUPER_CROSS_BOMB,
       {"LINE_DESTROYER"},
       {{"TriggerLineBomb", 1}, {"CombineCorssVsLine", 1}}},
      {T::CROSS_DESTROYER,
       T::BOMB,
       T::SUPER_CROSS_BOMB,
       {"BOMB"},
       {{"TriggerBomb", 1}, {"CombineCorssVsBomb", 1}}},
      {T::BOMB,
       T::LINE_DESTROYER,
       T::SUPER_LINE_DESTROYER,
       {"BOMB", "LINE_DESTROYER"},
       {{"TriggerBomb", 1}, {"TriggerLineBomb", 1}, {"CombineBombVsLine", 1}}},
      {T::BOMB, T::BOMB, T::SUPER_BOMB, {"BOMB", "BOMB"}, {{"TriggerBomb", 2}, {"CombineBombVsBomb", 1}}},
      {T::LINE_DESTROYER,
       T::LINE_DESTROYER,
       T::CROSS_DESTROYER,
       {"LINE_DESTROYER", "LINE_DESTROYER"},
       {{"TriggerLineBomb", 2}, {"CombineLineVsLine", 1}}},
      {T::SIMPLE, T::CROSS_DESTROYER, T::CROSS_DESTROYER, {}, {}},
      {T::CROSS_DESTROYER, T::SIMPLE, T::CROSS_DESTROYER, {}, {}},
      {T::COLOR_BOMB, T::SIMPLE, T::COLOR_BOMB, {}, {}},
      {T::LINE_DESTROYER, T::SIMPLE, T::LINE_DESTROYER, {}, {}},
      {T::BOMB, T::SIMPLE, T::BOMB, {}, {}},
      {T::SIMPLE, T::BOMB, T::BOMB, {}, {}},
      {T::SIMPLE, T::SIMPLE, T::SIMPLE, {}, {}},
  };
  for (const Combination& c : table) {
    const std::string name = std::string(EnumName(c.dragged)) + " onto " + std::string(EnumName(c.target));
    RulesOnBoard b({"8 8"});
    b.ItemAt(0, 0).SetType(c.dragged);
    b.ItemAt(1, 0).SetType(c.target);
    b.rules.DefineMergingItemType(b.CellAt(0, 0), b.CellAt(1, 0));
    EXPECT_EQ(EnumName(b.ItemAt(1, 0).Type()), EnumName(c.result)) << name;
    EXPECT_EQ(b.recorder.boosters, c.boosters) << name;
    EXPECT_EQ(b.recorder.quests, c.quests) << name;
    // The target keeps its number, except a colour bomb made from two of them, which has none.
    const bool numberless = c.target == T::COLOR_BOMB;
    EXPECT_EQ(b.ItemAt(1, 0).Number(), numberless ? 0 : 8) << name;
  }
}

TEST_F(SpecialItemsTest, LineCombinationsKeepTheDirectionTheyShould) {
  using O = LineDestroyerOrientation;
  struct Case {
    ItemType dragged, target;
    O expected;  // the dragged item points at 120 degrees, the target at 60
  };
  const Case cases[] = {{ItemType::LINE_DESTROYER, ItemType::BOMB, O::DEGREES_120},
                        {ItemType::BOMB, ItemType::LINE_DESTROYER, O::DEGREES_60},
                        {ItemType::LINE_DESTROYER, ItemType::SIMPLE, O::DEGREES_120},
                        {ItemType::SIMPLE, ItemType::LINE_DESTROYER, O::DEGREES_60}};
  for (const Case& c : cases) {
    RulesOnBoard b({"8 8"});
    b.ItemAt(0, 0).SetType(c.dragged);
    b.ItemAt(0, 0).SetLineOrientation(O::DEGREES_120);
    b.ItemAt(1, 0).SetType(c.target);
    b.ItemAt(1, 0).SetLineOrientation(O::DEGREES_60);
    b.rules.DefineMergingItemType(b.CellAt(0, 0), b.CellAt(1, 0));
    EXPECT_EQ(EnumName(b.ItemAt(1, 0).LineOrientation()), EnumName(c.expected))
        << EnumName(c.dragged) << " onto " << EnumName(c.target);
  }
}

TEST_F(SpecialItemsTest, AColourBombWithoutANumberTakesTheMostCommonOne) {
  // Three 2s and three 4s: the smaller wins the tie. A closed cell's stone and a taken cell do not count.
  EXPECT_EQ(RulesOnBoard({"2 2 2 4 4 4"}).rules.GetNumberForColorBomb(), 2);
  EXPECT_EQ(RulesOnBoard({"X X"}).rules.GetNumberForColorBomb(), 1);
  RulesOnBoard b({"8 8 4 4 4 8", "C:8 C:8 X X X X"});
  EXPECT_EQ(b.rules.GetNumberForColorBomb(), 4);
  b.CellAt(2, 1).Affected = b.CellAt(3, 1).Affected = true;
  EXPECT_EQ(b.rules.GetNumberForColorBomb(), 8);
}

TEST_F(SpecialItemsTest, ABombClaimsItsUntakenNeighboursOnTheBoard) {
  RulesOnBoard b({"1 2 4", "8 16 32"});
  // The corner (0, 0) of an even column: only (1, 0) and (0, 1) lie on the board.
  std::vector<HexaCell*> ring = b.rules.GetBombCells(b.CellAt(0, 0));
  EXPECT_EQ(ring, (std::vector<HexaCell*>{&b.CellAt(1, 0), &b.CellAt(0, 1)}));
  EXPECT_TRUE(b.CellAt(1, 0).Affected);
  // Taken cells are left out of the next list.
  EXPECT_EQ(b.rules.GetBombCells(b.CellAt(1, 1)), std::vector<HexaCell*>{&b.CellAt(2, 1)});
}

TEST_F(SpecialItemsTest, TheLevelEndSetOffFindsNothingOnAPlainBoard) {
  RulesOnBoard b({"1 2 4", "8 16 32"});
  EXPECT_FALSE(b.rules.TriggerAllSpecialItems());
  EXPECT_EQ(b.recorder.hits, 0);
  EXPECT_EQ(b.rules.GetCellsForSpecialItems().size(), 6u);
  b.ItemAt(1, 0).SetType(ItemType::BOMB);
  EXPECT_EQ(b.rules.GetCellsForSpecialItems().size(), 5u);
  EXPECT_TRUE(b.rules.TriggerAllSpecialItems());
  EXPECT_EQ(b.recorder.quests["TriggerBomb"], 1);
}

}  // namespace
}  // namespace velvoria::testing

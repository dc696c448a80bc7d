/*
 * Checks the text form of a level: header lines of a key and its value, then a Board section drawn
 * with one short code per cell. Parsing is checked on a small source, on single cell codes and on
 * faulty input, and writing is checked by parsing the result back and comparing levels. A cell
 * code carries both the cell and the item on it, so one drawing fills CellsMask and ItemsMask
 * together.
 */
#include "LevelSource.h"

#include <gtest/gtest.h>

#include "TestLevels.h"

namespace velvoria {
namespace {

// The source leaves out BoardHeight, BoardWidth and some other members on purpose, so that the
// test also sees what the parser puts in their place. Its second mission slot has a negative count
// and its third is absent.
const char* kSmall = R"(# A small level.
Level 3
Star1 100
Star2 200
Star3 300
Moves 12
Mission COLLECT_NUMBERS
MissionInfo MissionInfoCollectNumbers collectNumbers1=8:10 collectNumbers2=16:-2
MaxNumber 16
Hardness HARD
CrossLocked true
Board
G    G    G
4    ?L   U2:8
-    .*:? K3:?$1
)";

TEST(LevelSource, ReadsHeaderMissionAndBoard) {
  LevelInfo info;
  std::string error;
  ASSERT_TRUE(LevelSource::Parse(kSmall, info, error)) << error;
  EXPECT_EQ(info.Level, 3);
  EXPECT_EQ(info.Moves, 12);
  EXPECT_EQ(info.Mission, MissionType::COLLECT_NUMBERS);
  EXPECT_EQ(info.Hardness, LevelHardness::HARD);
  EXPECT_TRUE(info.CrossLocked);
  EXPECT_FALSE(info.BombLineLocked);
  // No size is given in the header, so both values come from the three drawn lines of three codes.
  EXPECT_EQ(info.BoardHeight, 3);
  EXPECT_EQ(info.BoardWidth, 3);
  ASSERT_NE(info.MissionInfo, nullptr);
  // The cast is valid because the source names this class in its MissionInfo line, and the
  // assertion above stops the test on null.
  const auto& numbers = static_cast<const MissionInfoCollectNumbers&>(*info.MissionInfo);
  EXPECT_EQ(numbers.CollectNumbers1(), CollectNumbersInfo(8, 10));
  // The setter stores 0 for a negative count; the slot left out keeps its default.
  EXPECT_EQ(numbers.CollectNumbers2(), CollectNumbersInfo(16, 0));
  EXPECT_EQ(numbers.CollectNumbers3(), CollectNumbersInfo());
  // The top line is the top row.
  EXPECT_EQ(info.CellsMask(2, 1).Type, CellType::GENERATOR);
  EXPECT_EQ(info.ItemsMask(2, 1).Type, ItemInfo::kNoItem);
  // Rows count up from the bottom, so the middle of three lines is row 1 and the last line is row
  // 0. Here the code 4 at the left of the middle line becomes number 4, type 0.
  EXPECT_EQ(info.ItemsMask(1, 0), (ItemInfo{4, 0}));
  EXPECT_EQ(info.ItemsMask(1, 1), (ItemInfo{0, 1}));
  EXPECT_EQ(info.CellsMask(1, 2), (CellInfo{CellType::SUBSTRATE, 2, false, false}));
  EXPECT_EQ(info.CellsMask(0, 0).Type, CellType::EMPTY);
  EXPECT_EQ(info.CellsMask(0, 1), (CellInfo{CellType::SIMPLE, 0, false, true}));
  EXPECT_EQ(info.CellsMask(0, 2), (CellInfo{CellType::CHAIN, 3, false, false}));
  EXPECT_EQ(info.ItemsMask(0, 2), (ItemInfo{0, 11}));
}

TEST(LevelSource, CellCodesMeanWhatTheyShow) {
  struct Case {
    const char* code;
    CellInfo cell;
    ItemInfo item;
  };
  // An item code is a number, or ? for 0, followed by letters for its type; no letters mean type
  // 0, and $n means type 10 + n, so ?$3 is type 13. A cell code is a letter with an optional
  // health, a * for a drag item and a colon before the item: K2*:4B is a CHAIN of health 2 with a
  // drag item, holding number 4 of type 4. Braces list the raw values in order, cell type, health,
  // open flag, drag flag, item number and item type, for combinations the short codes cannot
  // express.
  const Case cases[] = {
      {"?", {CellType::SIMPLE, 0, false, false}, {0, 0}},
      {"16", {CellType::SIMPLE, 0, false, false}, {16, 0}},
      {"4X", {CellType::SIMPLE, 0, false, false}, {4, 3}},
      {"?C", {CellType::SIMPLE, 0, false, false}, {0, 7}},
      {"8CL", {CellType::SIMPLE, 0, false, false}, {8, 9}},
      {"2M", {CellType::SIMPLE, 0, false, false}, {2, 10}},
      {"?$3", {CellType::SIMPLE, 0, false, false}, {0, 13}},
      {".", {CellType::SIMPLE, 0, false, false}, {0, -1}},
      {"-", {CellType::EMPTY, 0, false, false}, {0, -1}},
      {"X", {CellType::NOT_DETSROYABLE_BLOCK, 0, false, false}, {0, -1}},
      {"G", {CellType::GENERATOR, 0, false, false}, {0, -1}},
      {"W:2", {CellType::GLASS, 0, false, false}, {2, 0}},
      {"B3", {CellType::DETSROYABLE_BLOCK, 3, false, false}, {0, -1}},
      {"O:?", {CellType::OPEN_CLOSE, 0, true, false}, {0, 0}},
      {"C:?", {CellType::OPEN_CLOSE, 0, false, false}, {0, 0}},
      {"U1", {CellType::SUBSTRATE, 1, false, false}, {0, -1}},
      {"H12", {CellType::BLOCKED_BEE, 12, false, false}, {0, -1}},
      {"T", {CellType::DRAG_TARGET, 0, false, false}, {0, -1}},
      {"K2*:4B", {CellType::CHAIN, 2, false, true}, {4, 4}},
      {"G:?", {CellType::GENERATOR, 0, false, false}, {0, 0}},
      {"{1,5,1,0,-8,99}", {CellType::SIMPLE, 5, true, false}, {-8, 99}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    CellInfo cell;
    ItemInfo item;
    std::string error;
    ASSERT_TRUE(LevelSource::ParseCellCode(c.code, cell, item, error)) << error;
    EXPECT_EQ(cell, c.cell);
    EXPECT_EQ(item, c.item);
    // Writing must give back the very code that was read, so the table also fixes which spelling
    // is used for each pair of cell and item.
    EXPECT_EQ(LevelSource::CellCode(c.cell, c.item), c.code);
  }
}

TEST(LevelSource, RefusesBadCellCodes) {
  // Besides unknown letters these cover a colon with no item after it, a second colon, a raw list
  // that is too short or not closed, a raw cell type of 11, and an open flag of 2 where only 0 or
  // 1 fits.
  for (const char* code : {"Q", "4Z", "W2:4", ".:", "B3:x", "{1,2,3}", "{11,0,0,0,0,0}", "{1,0,2,0,0,0}",
                           "99999", "{1,0,0,0,0,0", "G:4:4"}) {
    SCOPED_TRACE(code);
    CellInfo cell;
    ItemInfo item;
    std::string error;
    EXPECT_FALSE(LevelSource::ParseCellCode(code, cell, item, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(LevelSource, RefusesBadSourcesNamingTheLine) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  const std::string header = "Level 1\nStar1 1\nStar2 2\nStar3 3\nMoves 4\nMaxNumber 8\n";
  const Case cases[] = {
      {"unknown key", header + "Colour red\nBoard\n?\n", "line 7: unknown key \"Colour\""},
      {"twice", header + "Moves 5\nBoard\n?\n", "line 7: Moves is given twice"},
      {"missing key", "Level 1\nBoard\n?\n", "missing Star1"},
      {"no board", header, "missing the Board section"},
      {"ragged", header + "Board\n? ?\n?\n", "line 9: row has 1 cells, the first row has 2"},
      {"bad cell", header + "Board\n? Q\n", "line 8: column 1: \"Q\" does not start"},
      {"bad number", header + "Hardness 2\nBoard\n?\n", "line 7: \"2\" is not a LevelHardness"},
      {"bad flag", header + "CrossLocked yes\nBoard\n?\n", "\"yes\" should be true or false"},
      {"mission class", header + "MissionInfo MissionInfoX\nBoard\n?\n", "unknown mission record class"},
      {"mission member", header + "MissionInfo MissionInfoFreeBees bees=2\nBoard\n?\n",
       "has no member \"bees\""},
      {"mission slot", header + "MissionInfo MissionInfoCollectNumbers collectNumbers1=8\nBoard\n?\n",
       "collectNumbers1 should be number:count"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LevelInfo info;
    std::string error;
    EXPECT_FALSE(LevelSource::Parse(c.text, info, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// The header takes every member of the level record by its name, save the masks that the board draws.
TEST(LevelSource, HeaderKeysAreTheRecordsMembersButTheMasks) {
  const std::string header = "Level 1\nStar1 1\nStar2 2\nStar3 3\nMoves 4\nMaxNumber 8\n";
  // The loop runs over the record's own list of names, so a member added there fails this test
  // until the header knows its key.
  for (std::string_view name : kLevelInfoMemberNames) {
    SCOPED_TRACE(name);
    // Given without a value (or a second time), a known key is refused for that; an unknown one for
    // its name.
    LevelInfo info;
    std::string error;
    ASSERT_FALSE(LevelSource::Parse(header + std::string(name) + "\nBoard\n?\n", info, error));
    const bool known = error.find("unknown key") == std::string::npos;
    EXPECT_EQ(known, name != "CellsMask" && name != "ItemsMask") << error;
  }
}

TEST(LevelSource, WrittenSourcesParseBackToTheSameLevel) {
  auto odd = testing::SampleLevel();
  // Values only the raw code can carry, and a board size that differs from the masks.
  odd.CellsMask(1, 1).Health = 9;
  // Neither the number -4 nor the type 77 has a short code, so this slot has to be written in
  // braces.
  odd.ItemsMask(2, 2) = ItemInfo{-4, 77};
  // The drawing has 6 rows, so a height of 8 survives only if the header states it.
  odd.BoardHeight = 8;
  // Equality compares the float by its bits, so the written decimal must read back as exactly
  // 0.3f.
  odd.LevelHardnessRate = 0.3f;
  std::vector<LevelInfo> levels;
  levels.push_back(odd);
  for (auto& record : testing::EveryMissionRecord())
    levels.push_back(testing::SampleLevelWith(std::move(record)));
  levels.push_back(testing::SampleLevelWith(nullptr));
  for (const auto& level : levels) {
    std::string text;
    std::string error;
    ASSERT_TRUE(LevelSource::Write(level, text, error)) << error;
    LevelInfo back;
    ASSERT_TRUE(LevelSource::Parse(text, back, error)) << error << "\n" << text;
    // On a failure the written source is printed, which shows whether the writer or the parser
    // lost the value.
    EXPECT_EQ(back, level) << text;
  }
}

TEST(LevelSource, CannotDrawMasksOfDifferentSizes) {
  auto level = testing::SampleLevel();
  // Each drawn code joins the cell and the item at one position, so masks of 6x5 and 2x2 would
  // leave cells without a partner. Write has to refuse instead of reading outside the smaller
  // mask.
  level.ItemsMask = LevelMask<ItemInfo>(2, 2);
  std::string text;
  std::string error;
  EXPECT_FALSE(LevelSource::Write(level, text, error));
  EXPECT_NE(error.find("CellsMask is 6x5 but ItemsMask is 2x2"), std::string::npos) << error;
}

}  // namespace
}  // namespace velvoria

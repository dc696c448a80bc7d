// The capture of a board as text: every value read back as written, each of the six mission records
// restored onto a live record of its class and refused by another, and the fit of a capture to its
// level's board.

#include "game/board/BoardState.h"

#include <gtest/gtest.h>

#include "game/model/MissionInfo.h"
#include "game/model/MissionJson.h"

namespace velvoria::testing {
namespace {

// A capture whose cells run through every kind, stone type and line direction.
BoardState EveryKind() {
  BoardState s;
  s.level = 12;
  s.levelFingerprint = "00ff00ff00ff00ff";
  s.width = 11;
  s.height = 3;
  s.score = 4350;
  s.moves = 7;
  s.moveNumber = 9;
  s.additionalMovesUsed = true;
  s.rand = {1, 0xFFFFFFFFFFFFFFFFull, 3, 0x8000000000000000ull};
  s.itemsRand = {5, 6, 7, 8};
  s.mission = MissionState::FromJson(MissionJson(std::make_unique<MissionInfoSubstrate>(3).get()));
  for (int i = 0; i < s.width * s.height; ++i) {
    BoardState::Cell c;
    c.type = static_cast<CellType>(i % int(EnumCount<CellType>()));
    const bool holds = c.type == CellType::SIMPLE || c.type == CellType::GLASS ||
                       c.type == CellType::SUBSTRATE || c.type == CellType::CHAIN ||
                       c.type == CellType::OPEN_CLOSE;
    c.health = c.type == CellType::SUBSTRATE ? 2 : c.type == CellType::CHAIN ? 1 : 0;
    c.open = c.type != CellType::OPEN_CLOSE || i % 2 == 0;
    c.dragItem = i % 5 == 0;
    if (holds) {
      c.number = 1 << (i % 8);
      c.itemType = static_cast<ItemType>(i % int(EnumCount<ItemType>()));
      c.orientation = static_cast<LineDestroyerOrientation>(i % int(EnumCount<LineDestroyerOrientation>()));
    }
    s.cells.push_back(c);
  }
  return s;
}

TEST(BoardStateTest, EveryValueReadsBackAsItWasWritten) {
  const BoardState s = EveryKind();
  std::string error;
  const auto back = BoardState::FromText(s.ToText(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->level, s.level);
  EXPECT_EQ(back->levelFingerprint, s.levelFingerprint);
  EXPECT_EQ(back->width, s.width);
  EXPECT_EQ(back->height, s.height);
  EXPECT_EQ(back->score, s.score);
  EXPECT_EQ(back->moves, s.moves);
  EXPECT_EQ(back->moveNumber, s.moveNumber);
  EXPECT_EQ(back->additionalMovesUsed, s.additionalMovesUsed);
  EXPECT_EQ(back->rand, s.rand);  // the full 64 bits of each word
  EXPECT_EQ(back->itemsRand, s.itemsRand);
  EXPECT_EQ(back->mission, s.mission);
  EXPECT_EQ(back->cells, s.cells);
  EXPECT_EQ(back->ToText(), s.ToText());
}

// One record of each class with counts unlike its defaults, restored onto a fresh record of its class.
TEST(BoardStateTest, EachMissionRecordIsRestoredOntoItsClassAndRefusedByAnother) {
  MissionInfoCollectItems items(4, 0, 2);
  items.GameBoardItemsLimit = 5;
  const std::unique_ptr<IMissionInfo> played[] = {
      std::make_unique<MissionInfoSubstrate>(3),
      std::make_unique<MissionInfoFreeBees>(1),
      items.Clone(),
      std::make_unique<MissionInfoCollectBoosters>(2, 0),
      std::make_unique<MissionInfoDragItems>(6),
      std::make_unique<MissionInfoCollectNumbers>(CollectNumbersInfo(4, 9), CollectNumbersInfo(8, 0),
                                                  CollectNumbersInfo(0, 0)),
  };
  for (const auto& record : played) {
    SCOPED_TRACE(std::string(record->ClassName()));
    BoardState s;
    s.mission = MissionState::FromJson(MissionJson(record.get()));
    const std::unique_ptr<IMissionInfo> live = CreateMissionInfo(record->ClassName());
    ASSERT_TRUE(live);
    EXPECT_TRUE(s.RestoreMission(*live));
    EXPECT_TRUE(live->Equals(*record));
    // A record of another class takes nothing.
    const auto other = record->ClassName() == MissionInfoFreeBees::kClassName
                           ? std::unique_ptr<IMissionInfo>(std::make_unique<MissionInfoSubstrate>(12))
                           : std::unique_ptr<IMissionInfo>(std::make_unique<MissionInfoFreeBees>(12));
    const std::unique_ptr<IMissionInfo> before = other->Clone();
    EXPECT_FALSE(s.RestoreMission(*other));
    EXPECT_TRUE(other->Equals(*before));
  }
  // A count of the wrong kind refuses the whole record and leaves the live one as it was.
  BoardState s;
  nlohmann::ordered_json damaged = MissionJson(std::make_unique<MissionInfoCollectBoosters>(2, 5).get());
  damaged["lineDestroyerCount"] = "five";
  s.mission = MissionState::FromJson(damaged);
  MissionInfoCollectBoosters live(7, 7);
  EXPECT_FALSE(s.RestoreMission(live));
  EXPECT_EQ(live.BombsCount(), 7);
}

TEST(BoardStateTest, ACaptureFitsItsLevelWhenOnlyBlockersHaveBroken) {
  LevelInfo level;
  level.BoardWidth = 3;
  level.BoardHeight = 1;
  level.CellsMask = LevelMask<CellInfo>(1, 3);
  level.CellsMask(0, 0).Type = CellType::GLASS;
  level.CellsMask(0, 1).Type = CellType::EMPTY;
  level.CellsMask(0, 2).Type = CellType::CHAIN;
  BoardState s;
  s.width = 3;
  s.height = 1;
  s.cells.resize(3);
  s.cells[0].type = CellType::SIMPLE;  // the glass has broken
  s.cells[1].type = CellType::EMPTY;
  s.cells[2].type = CellType::CHAIN;
  EXPECT_EQ(s.MismatchWith(level), "");
  s.cells[1].type = CellType::SIMPLE;  // a hole never becomes a cell
  EXPECT_EQ(s.MismatchWith(level), "the cell 1,0 is of another kind in the level");
  s.cells[1].type = CellType::EMPTY;
  s.width = 1;
  s.height = 3;
  EXPECT_EQ(s.MismatchWith(level), "the level's board has another size");
}

}  // namespace
}  // namespace velvoria::testing

// Missions and blockers on the board: counting by mission, completeness with the first star's score,
// the numbers mission's slots, mission items capped on the board, drag items held by chains, the
// substrate hint's threshold, the count of a substrate at its break, and open/close cells after moves.

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "game/model/MissionInfo.h"

namespace velvoria::testing {
namespace {

class MissionsTest : public BoardTest {
 protected:
  GameBoard& Board(const std::vector<std::string>& rows, const std::string& mission) {
    GameBoard& board = BuildBoard(w_, MakeLevel(rows, 32, mission));
    w_.Seconds(1.0);  // the start fill settles
    return board;
  }
  BoardWorld w_;
};

struct UpdateCounter {
  int count = 0;
  void OnUpdate(IMissionInfo*) { ++count; }
};

TEST_F(MissionsTest, EachCounterCountsOnlyForItsOwnMissionAndNeverBelowZero) {
  GameBoard& board = Board({"1 2 4"}, "Mission FREE_BEES\nMissionInfo MissionInfoFreeBees beesCount=1\n");
  UpdateCounter updates;
  EventManager::MissionsUpdate.Subscribe(&updates, &UpdateCounter::OnUpdate);
  board.OnSubstrateDestroyed();  // another mission's report: nothing, not even the event
  EXPECT_EQ(updates.count, 0);
  board.OnBeeFree();
  board.OnBeeFree();
  EXPECT_EQ(board.Missions().MissionInfoFreeBees()->BeesCount(), 0);
  EXPECT_EQ(updates.count, 2);
  // All bees free, one point short of the first star: not complete; at the star it is.
  board.SetScore(99);
  EXPECT_FALSE(board.IsMissionComplete());
  board.SetScore(100);
  EXPECT_TRUE(board.IsMissionComplete());
}

TEST_F(MissionsTest, ANumberLowersTheFirstSlotOfItsNumberThatHasSomethingLeft) {
  GameBoard& board = Board({"1 2 4"},
                           "Mission COLLECT_NUMBERS\nMissionInfo MissionInfoCollectNumbers "
                           "collectNumbers1=4:0 collectNumbers2=4:3 collectNumbers3=8:1\n");
  UpdateCounter updates;
  EventManager::MissionsUpdate.Subscribe(&updates, &UpdateCounter::OnUpdate);
  const MissionInfoCollectNumbers& numbers = *board.Missions().MissionInfoNumbers();
  board.OnNumberCollected(4, {});
  EXPECT_EQ(numbers.CollectNumbers1().Count, 0);
  EXPECT_EQ(numbers.CollectNumbers2().Count, 2);
  // A number no slot wants still raises the event, and launches no flying stone.
  const std::size_t children = board.ChildCount();
  board.OnNumberCollected(16, {});
  EXPECT_EQ(updates.count, 2);
  EXPECT_EQ(board.ChildCount(), children);
}

TEST_F(MissionsTest, NoNewMissionItemWhileTheBoardHoldsItsLimit) {
  // Three mission items on the board (above the collection cells, so they stay) and a limit of three:
  // the generators release none.
  GameBoard& board = Board({"G G G", "?$1 ?$2 ?$1", "1 2 4"},
                           "Mission COLLECT_ITEMS\nMissionInfo MissionInfoCollectItems item1Count=5 "
                           "item2Count=0 item3Count=0 GameBoardItemsLimit=3\n");
  const MissionInfoCollectItems& items = *board.Missions().MissionInfoCollectItems();
  EXPECT_FALSE(items.IsNeedDropNewItems);
}

TEST_F(MissionsTest, ADragItemInAChainWaitsForTheChainToBreak) {
  // The drag item lies in the chain beside the target; only when the chain breaks is it collected.
  GameBoard& board =
      Board({"T K1*:4 X"}, "Mission COLLECT_DRAG_ITEMS\nMissionInfo MissionInfoDragItems itemsCount=1\n");
  HexaCell& chained = *board.CellAt(1, 0);
  ASSERT_NE(chained.DragedItem, nullptr);
  board.SetState(GameState::FILLING);  // entering FILLING collects what it can
  EXPECT_EQ(board.Missions().MissionInfoDragItems()->ItemsCount(), 1);
  board.HitItemInCell(chained, true, 50);
  EXPECT_EQ(chained.Type(), CellType::SIMPLE);
  w_.Seconds(1.0);
  board.SetState(GameState::FILLING);
  EXPECT_EQ(board.Missions().MissionInfoDragItems()->ItemsCount(), 0);
  EXPECT_EQ(chained.DragedItem, nullptr);
}

TEST_F(MissionsTest, AChainOfHealthOneHitOnceFreesItsStone) {
  GameBoard& board = Board({"K1:4 2"}, "");
  HexaCell& cell = *board.CellAt(0, 0);
  EXPECT_FALSE(cell.IsItemInteractable());
  board.HitItemInCell(cell, true, 50);
  EXPECT_EQ(cell.Type(), CellType::SIMPLE);
  ASSERT_NE(cell.Item, nullptr);
  EXPECT_EQ(cell.Item->Number(), 4);
  EXPECT_TRUE(cell.IsItemInteractable());
  EXPECT_NE(cell.Find("Debris"), nullptr);  // the chain's pieces fall from where it was
  EXPECT_EQ(board.Score(), 100);            // the broken chain's bonus; the stone is not hit
}

TEST_F(MissionsTest, ASubstrateCountsTheMomentItBreaksAndFliesAfter) {
  GameBoard& board =
      Board({"U1:4 U2:8"}, "Mission DESTROY_SUBSTRATE\nMissionInfo MissionInfoSubstrate substrateCount=2\n");
  HexaCell& cell = *board.CellAt(0, 0);
  Substrate* substrate = cell.Substrate.Get();
  ASSERT_NE(substrate, nullptr);
  board.HitItemInCell(cell, true, 50);
  EXPECT_EQ(board.Missions().MissionInfoSubstrate()->SubstrateCount(), 1);
  EXPECT_EQ(cell.Type(), CellType::SIMPLE);
  // The piece is still flying, no longer the cell's.
  EXPECT_EQ(cell.Substrate, nullptr);
  EXPECT_FALSE(substrate->IsDestroyed());
  EXPECT_TRUE(substrate->isDroping);
}

TEST_F(MissionsTest, TheSubstrateHintShowsOnlyWithFiveOrFewerLeft) {
  // Rotation of a substrate's picture shows a shake; the hint waits 1.5 idle seconds.
  const auto shaking = [](const GameBoard& board) {
    for (const HexaCell* cell : board.Grid().Cells())
      if (cell->Substrate && cell->Substrate->SprRenderer->LocalRotation() != 0.0f) return true;
    return false;
  };
  const std::string header = "Mission DESTROY_SUBSTRATE\nMissionInfo MissionInfoSubstrate substrateCount=6\n";
  // One board at a time: each is the game's live board while it exists.
  for (const auto& [bottomRight, expected] : {std::pair{"U1:32", false}, std::pair{"1", true}}) {
    BoardWorld world;
    GameBoard& board = BuildBoard(
        world,
        MakeLevel(WithSpareMove({"U1:1 U1:2 U1:4", std::string("U1:8 U1:16 ") + bottomRight}), 32, header));
    world.Seconds(1.0);
    bool shook = false;
    for (int i = 0; i < 150; ++i, world.Frames(1)) shook = shook || shaking(board);
    EXPECT_EQ(shook, expected) << (expected ? "five" : "six") << " substrates left";
  }
}

}  // namespace
}  // namespace velvoria::testing

// GameBoard set-up: the level's values and events, the cells with their blockers' start state, the
// start items, the numbers new stones are drawn from, the level from LevelOptions, and the board's
// single Instance.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "BoardTestSupport.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/store/SettingsStore.h"
#include "game/model/LevelCodec.h"
#include "game/model/LevelOptions.h"

namespace velvoria::testing {
namespace {

// Turns short text levels into boards and checks what set-up leaves behind: values, events, cells,
// items and the shared Instance. The first text row is the top of the board, so in a two-row level
// it is y = 1. Set-up also starts the fill and runs its first step at once, so a stone above an
// empty cell has already changed cells when a test first looks. Half a second lets these small
// boards settle to IDLE. Most tests hand the level over directly, while one goes through
// LevelOptions and a file.
class GameBoardSetupTest : public BoardTest {
 protected:
  BoardWorld w_;
};

TEST_F(GameBoardSetupTest, RaisesTheLevelsValuesAndStartsFilling) {
  std::vector<int> moves, scores;
  std::vector<int> stars;
  // A non-null marker that is never dereferenced. Only an event carrying a null mission can turn
  // it into nullptr, so the later check also proves that the event arrived.
  IMissionInfo* mission = reinterpret_cast<IMissionInfo*>(1);
  struct Listener {
    std::vector<int>*moves, *scores, *stars;
    IMissionInfo** mission;
    void OnMoves(int m) { moves->push_back(m); }
    void OnScore(int s) { scores->push_back(s); }
    void OnInit(int a, int b, int c, IMissionInfo* info) {
      *stars = {a, b, c};
      *mission = info;
    }
  } listener{&moves, &scores, &stars, &mission};
  // The listeners must be in place before BuildBoard, since the events are raised while the board
  // is being built.
  EventManager::MovesChanged.Subscribe(&listener, &Listener::OnMoves);
  EventManager::ScoreChanged.Subscribe(&listener, &Listener::OnScore);
  EventManager::MissionInit.Subscribe(&listener, &Listener::OnInit);

  GameBoard& board = BuildBoard(w_, MakeLevel({"1 2", "2 2"}));
  ASSERT_TRUE(board.IsBuilt());
  EXPECT_EQ(GameBoard::Instance, &board);
  // Comparing whole vectors also checks that the value was announced exactly once.
  EXPECT_EQ(moves, std::vector<int>{15});
  EXPECT_EQ(scores, std::vector<int>{0});
  EXPECT_EQ(stars, (std::vector<int>{100, 200, 300}));
  EXPECT_EQ(mission, nullptr);
  EXPECT_EQ(board.Moves(), 15);
  EXPECT_EQ(board.Score(), 0);
  EXPECT_EQ(board.CurrentMissionType(), MissionType::NONE);
  EXPECT_FLOAT_EQ(board.MoveTime(), 0.17f * 0.6f);
  EXPECT_TRUE(board.FirstMove());
  EXPECT_EQ(board.MatrixWidth(), 2);
  EXPECT_EQ(board.MatrixHeight(), 2);
  EXPECT_EQ(board.State(), GameState::START_FILLING);
  w_.Seconds(0.5);  // the start fill settles
  EXPECT_EQ(board.State(), GameState::IDLE);
}

TEST_F(GameBoardSetupTest, CellsGetTheirKindAndTheLevelsStartHealthAndState) {
  // The digit after a letter is the start health and the number after a colon is the stone, so
  // K1:4 is a chain of health 1 holding a 4. The second string is row y = 0.
  GameBoard& board = BuildBoard(w_, MakeLevel({"B2 K1:4 U1:2 H2", "C:8 O:4 .*:1 T"}));
  ASSERT_TRUE(board.IsBuilt());
  const HexaCell& block = *board.CellAt(0, 1);
  ASSERT_NE(block.DestroyableBlock, nullptr);
  EXPECT_EQ(block.DestroyableBlock->Health(), 2);
  EXPECT_EQ(block.DestroyableBlock->SprRenderer->sprite, "block_hp2");
  EXPECT_EQ(board.CellAt(1, 1)->Chain->Health(), 1);
  EXPECT_EQ(board.CellAt(2, 1)->Substrate->Health(), 1);
  EXPECT_EQ(board.CellAt(2, 1)->Substrate->SprRenderer->sprite, "substrate_hp1");
  EXPECT_EQ(board.CellAt(3, 1)->BeeBlocker->Health(), 2);
  EXPECT_FALSE(board.CellAt(0, 0)->IsOpen());
  EXPECT_TRUE(board.CellAt(1, 0)->IsOpen());
  ASSERT_NE(board.CellAt(2, 0)->DragedItem, nullptr);
  EXPECT_EQ(board.CellAt(2, 0)->DragedItem->LocalPosition(), board.CellAt(2, 0)->LocalPosition());
  EXPECT_EQ(board.CellAt(3, 0)->DragedItem, nullptr);
  // A cell created closed plays its close animation at the start.
  w_.Seconds(0.5);
  EXPECT_EQ(board.CellAt(0, 0)->OpenCloseCell->sprRenderer->sprite, "open_close_closed");
}

TEST_F(GameBoardSetupTest, StartItemsFollowTheItemMask) {
  // Row 0: an empty plain cell, a chained 4, a line destroyer 8, a colour bomb; row 1: a random stone,
  // a block whose mask holds an item (ignored), a mission item and a stone 64.
  GameBoard& board = BuildBoard(w_, MakeLevel({"? {5,3,0,0,4,0} 0$2 64", ". K:4 8L ?C"}, 64));
  ASSERT_TRUE(board.IsBuilt());
  // The start fill's first step runs at once: the random stone of (0, 1) falls into the empty (0, 0).
  EXPECT_EQ(board.CellAt(0, 1)->Item, nullptr);
  ASSERT_NE(board.CellAt(1, 0)->Item, nullptr);
  EXPECT_EQ(board.CellAt(1, 0)->Item->Number(), 4);
  const Item* line = board.CellAt(2, 0)->Item;
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Type(), ItemType::LINE_DESTROYER);
  EXPECT_EQ(line->Number(), 8);
  // The bottom row has nowhere to fall, so this item rests exactly on its cell even though the
  // fill has begun.
  EXPECT_EQ(line->LocalPosition(), board.CellAt(2, 0)->LocalPosition());
  EXPECT_EQ(board.CellAt(3, 0)->Item->Type(), ItemType::COLOR_BOMB);
  EXPECT_EQ(board.CellAt(3, 0)->Item->Number(), 0);
  const Item* random = board.CellAt(0, 0)->Item;
  ASSERT_NE(random, nullptr);
  // No time has passed since the build, so the stone already belongs to the lower cell but is
  // still on its way there.
  EXPECT_TRUE(random->IsFallingDown);
  EXPECT_NE(std::find(board.InitialNumbers().begin(), board.InitialNumbers().end(), random->Number()),
            board.InitialNumbers().end());
  // The block's mask names an item, yet a cell that cannot hold one must stay empty.
  EXPECT_EQ(board.CellAt(1, 1)->Item, nullptr);
  EXPECT_EQ(board.CellAt(2, 1)->Item->Type(), ItemType::COLLECTABLE_2);
  EXPECT_EQ(board.CellAt(3, 1)->Item->Number(), 64);
  // Items are children of the board rather than of their cell, so changing cells needs no change
  // of parent.
  EXPECT_EQ(board.CellAt(3, 1)->Item->Parent(), &board);
}

TEST_F(GameBoardSetupTest, NewStonesAreDrawnEvenlyFromThePowersOfTwoUpToMaxNumber) {
  GameBoard& board = BuildBoard(w_, MakeLevel({". ."}, 16));
  EXPECT_EQ(board.InitialNumbers(), (std::vector<int>{1, 2, 4, 8, 16}));
  std::map<int, int> counts;
  // Five equally likely numbers give 1000 each on average, with a standard deviation of about 28.
  // The tolerance of 150 is more than five times that, so an even draw practically never fails.
  constexpr int kDraws = 5000;
  for (int i = 0; i < kDraws; ++i) {
    // Zero asks for a random number; any other argument used here is taken as the stone's number.
    Item* item = board.CreateNewItem(0);
    ASSERT_NE(item, nullptr);
    ++counts[item->Number()];
    // Handing each item back keeps thousands of them from piling up on the board. Its number has
    // to be read first, as the pool may reuse the item afterwards.
    board.pool->Return(*item);
  }
  ASSERT_EQ(counts.size(), 5u);
  for (const auto& [number, count] : counts) EXPECT_NEAR(count, kDraws / 5, 150) << number;
  Item* given = board.CreateNewItem(32);
  // 32 is above this level's maximum of 16, so a given number bypasses the list of drawable ones.
  EXPECT_EQ(given->Number(), 32);
  EXPECT_EQ(given->Parent(), &board);
}

TEST_F(GameBoardSetupTest, TheMissionRecordGoesToItsFieldAndItemsGetCollectionCells) {
  // The extra text adds the mission lines to the level. In column 1 the hole at the bottom is
  // passed over, but the X at (1, 1) follows, so that column ends up without a collection cell.
  GameBoard& board =
      BuildBoard(w_, MakeLevel({"1 2 X", ". X .", "X - ."}, 32,
                               "Mission COLLECT_ITEMS\nMissionInfo MissionInfoCollectItems\n"));
  ASSERT_TRUE(board.IsBuilt());
  EXPECT_EQ(board.CurrentMissionType(), MissionType::COLLECT_ITEMS);
  EXPECT_NE(board.Missions().MissionInfoCollectItems(), nullptr);
  EXPECT_EQ(board.Missions().MissionInfoSubstrate(), nullptr);
  EXPECT_EQ(board.Missions().MissionInfoDragItems(), nullptr);
  // Column 0 starts with a permanent block: no collection cell. Column 1 passes its hole, column 2 has
  // one at the bottom.
  EXPECT_EQ(board.DropableCells(), (std::vector<HexaCell*>{board.CellAt(2, 0)}));
  const engine::Node* arrow = board.Find("DropArrow");
  ASSERT_NE(arrow, nullptr);
  // Cells are 1.0 high, so 0.48 below the centre puts the arrow just inside the cell's lower edge.
  EXPECT_EQ(arrow->LocalPosition(), (board.CellAt(2, 0)->LocalPosition() - engine::Vec2{0.0f, 0.48f}));
}

TEST_F(GameBoardSetupTest, AnUnplayableRecordBuildsNothing) {
  // 12 is not a power of two and 0 is below the smallest stone. 256 is a power of two, so it takes
  // an upper limit to refuse it.
  for (const char* maxNumber : {"12", "0", "256"}) {
    BoardWorld w;
    LevelInfo info = MakeLevel({"1 2"}, std::stoi(maxNumber));
    // Checked before the record is moved into BuildBoard, after which info must not be relied on.
    EXPECT_FALSE(GameBoard::LevelProblem(info).empty()) << maxNumber;
    GameBoard& board = BuildBoard(w, std::move(info));
    EXPECT_FALSE(board.IsBuilt()) << maxNumber;
    // An unbuilt board must get through its frames without touching cells, and it never leaves its
    // initial state.
    w.Frames(3);
    EXPECT_EQ(board.State(), GameState::START_FILLING);
  }
  LevelInfo bad = MakeLevel({"1 2"});
  // The level has a single row, so (0, 1) means row 0, column 1, the reverse of the x, y order of
  // CellAt.
  bad.ItemsMask(0, 1).Type = 14;
  EXPECT_NE(GameBoard::LevelProblem(bad).find("unknown type 14"), std::string::npos);
  LevelInfo small = MakeLevel({"1 2"});
  // The height now claims three rows while the record was made with one.
  small.BoardHeight = 3;
  EXPECT_FALSE(GameBoard::LevelProblem(small).empty());
}

TEST_F(GameBoardSetupTest, PlayLevelZeroPlaysLevelOne) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto root = std::filesystem::temp_directory_path() / ("velvoria-board-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "Levels");
  const auto encoded = LevelCodec::Encode(MakeLevel({"4 4", "2 1"}));
  ASSERT_TRUE(encoded.Ok());
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // board loads it.
  std::ofstream(root / "Levels" / "Level1.txt", std::ios::binary)
      .write(reinterpret_cast<const char*>(encoded.Value().data()),
             static_cast<std::streamsize>(encoded.Value().size()));
  engine::ResourceLoader::SetDefaultRoot(root);
  engine::SettingsStore store;
  engine::SettingsStore::SetActive(&store);
  LevelOptions::SetLevel(0);

  // AddBoard is used without UseLevel, so on its first frame the board has to find its level
  // through LevelOptions. The resource root and the store must be set by then.
  BoardParts parts = AddBoard(w_);
  w_.Frames(1);
  EXPECT_TRUE(parts.board->IsBuilt());
  EXPECT_EQ(parts.board->LevelNumber(), 1);
  EXPECT_EQ(parts.board->CellAt(0, 1)->Item->Number(), 4);

  // The store is a local while w_ belongs to the fixture and outlives it, so the global pointer is
  // cleared before the store goes away. The resource root is shared by the whole process and is
  // put back for later tests.
  engine::SettingsStore::SetActive(nullptr);
  engine::ResourceLoader::SetDefaultRoot(engine::ResourceLoader::ShippedDataRoot());
  std::filesystem::remove_all(root);
}

TEST_F(GameBoardSetupTest, ASecondBoardRemovesItself) {
  GameBoard& first = BuildBoard(w_, MakeLevel({"1 2"}));
  BoardParts second = AddBoard(w_);
  second.board->UseLevel(MakeLevel({"4 8"}), 8);
  // The second board finds Instance taken and removes itself during this frame.
  w_.Frames(1);
  EXPECT_EQ(GameBoard::Instance, &first);
  int boards = 0;
  // Counted through the root's children, because second.board may point to a node that is already
  // gone.
  for (std::size_t i = 0; i < w_.Root().ChildCount(); ++i)
    boards += dynamic_cast<GameBoard*>(&w_.Root().Child(i)) != nullptr;
  EXPECT_EQ(boards, 1);
  // Still the 1 of the first level, not the 4 of the second, so the rejected board changed nothing
  // here.
  EXPECT_EQ(first.CellAt(0, 0)->Item->Number(), 1);
  first.Destroy();
  // The frame lets the destruction complete; after it Instance must be null so that a later board
  // can take the place.
  w_.Frames(1);
  EXPECT_EQ(GameBoard::Instance, nullptr);
}

}  // namespace
}  // namespace velvoria::testing

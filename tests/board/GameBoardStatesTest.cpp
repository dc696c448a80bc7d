// GameBoard state machine: what entering and leaving each state does, a state entered again when it
// is set to itself, the delayed change, and the events the board hears while it is active.

#include <gtest/gtest.h>

#include <cmath>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

class GameBoardStatesTest : public BoardTest {
 protected:
  GameBoard& IdleBoard() {
    GameBoard& board = BuildBoard(w_, MakeLevel(WithSpareMove({"1 2 4", "8 16 32"})));
    w_.Seconds(0.5);  // the start fill settles
    EXPECT_EQ(board.State(), GameState::IDLE);
    return board;
  }
  engine::Vec2 ScreenOf(const HexaCell& cell) { return w_.camera.WorldToScreen(cell.WorldPosition()); }
  BoardWorld w_;
};

struct BoosterEvents {
  std::vector<std::string> seen;
  void OnStart(BoosterType type) { seen.push_back("start " + std::string(EnumName(type))); }
  void OnEnd() { seen.push_back("end"); }
};

TEST_F(GameBoardStatesTest, BoosterUseAnnouncesItsStartAndEndAndReentersWhenSetAgain) {
  GameBoard& board = IdleBoard();
  BoosterEvents events;
  EventManager::BoosterUseStart.Subscribe(&events, &BoosterEvents::OnStart);
  EventManager::BoosterUseEnd.Subscribe(&events, &BoosterEvents::OnEnd);

  EventManager::OnBoosterButtonPressed(BoosterType::REPLACE);
  EXPECT_EQ(board.State(), GameState::BOOSTER_USE);
  EXPECT_EQ(board.Boosters().BoosterInUse(), BoosterType::REPLACE);
  EXPECT_FALSE(board.Boosters().PowerHitUsed());
  // Another button while a booster is in use starts nothing; setting the state again re-enters it.
  EventManager::OnBoosterButtonPressed(BoosterType::POWER_HIT);
  board.SetState(GameState::BOOSTER_USE);
  board.SetState(GameState::IDLE);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"start REPLACE", "end", "start REPLACE", "end"}));
  EXPECT_EQ(board.State(), GameState::IDLE);
  // Start boosters and the extra-moves booster are not used on the board.
  EventManager::OnBoosterButtonPressed(BoosterType::COLOR_BOMB);
  EXPECT_EQ(board.State(), GameState::IDLE);
}

TEST_F(GameBoardStatesTest, IdleSetAgainRestartsTheHintClocks) {
  GameBoard& board = IdleBoard();
  w_.Seconds(1.0);
  const double before = board.HintStartTime();
  board.SetState(GameState::IDLE);
  EXPECT_GT(board.HintStartTime(), before + 0.9);
  EXPECT_DOUBLE_EQ(board.HintStartTime(), w_.Now());
  EXPECT_DOUBLE_EQ(board.Blockers().SubstrateHintStartTime(), w_.Now());
}

TEST_F(GameBoardStatesTest, APressPicksTheStoneUpAndLeavingTheDragPutsItDown) {
  GameBoard& board = IdleBoard();
  HexaCell* cell = board.CellAt(1, 0);
  w_.input.PressPointer(ScreenOf(*cell));
  w_.Frames(1);
  ASSERT_EQ(board.State(), GameState::DRAG_ITEM);
  EXPECT_FALSE(cell->Collider->enabled);
  EXPECT_TRUE(cell->Item->IsRaised());
  board.SetState(GameState::IDLE);
  EXPECT_TRUE(cell->Collider->enabled);
  EXPECT_FALSE(cell->Item->IsRaised());
}

// The stone is picked up by a press anywhere on its cell's hexagon, its corners too.
TEST_F(GameBoardStatesTest, APressInACellsCornerPicksItsStoneUp) {
  for (int corner = 0; corner < 6; ++corner) {
    BoardWorld world;
    GameBoard& board = BuildBoard(world, MakeLevel(WithSpareMove({"1 2 4", "8 16 32"})));
    world.Seconds(0.5);
    HexaCell* cell = board.CellAt(1, 0);
    const float radians = float(corner) * 3.14159265f / 3.0f;
    const engine::Vec2 at = cell->WorldPosition() +
                            engine::Vec2{std::cos(radians), std::sin(radians)} * (0.93f * kCellWidth * 0.5f);
    world.input.PressPointer(world.camera.WorldToScreen(at));
    world.Frames(1);
    EXPECT_EQ(board.State(), GameState::DRAG_ITEM) << "corner " << corner;
    EXPECT_FALSE(cell->Collider->enabled) << "corner " << corner << ": the stone of (1, 0) is held";
  }
}

TEST_F(GameBoardStatesTest, ARefusedMoveFliesTheStoneBackAndReturnsToIdle) {
  GameBoard& board = IdleBoard();
  HexaCell* cell = board.CellAt(2, 1);
  // The 32 dropped on the 1, which has no equal neighbour: refused.
  w_.input.PressPointer(ScreenOf(*cell));
  w_.Frames(1);
  const engine::Vec2 target = board.CellAt(0, 0)->WorldPosition() - board.ItemDragShift();
  w_.input.MovePointer(w_.camera.WorldToScreen(target));
  w_.Frames(1);
  EXPECT_NE(cell->Item->LocalPosition(), cell->LocalPosition());
  w_.input.ReleasePointer(w_.camera.WorldToScreen(target));
  w_.Frames(1);
  ASSERT_EQ(board.State(), GameState::MOVE_FAILED);
  EXPECT_TRUE(cell->Item->IsMoving());
  EXPECT_TRUE(cell->Item->IsRaised());
  w_.Seconds(board.BaseTime() - 0.03);
  EXPECT_EQ(board.State(), GameState::MOVE_FAILED);
  w_.Seconds(0.06);
  EXPECT_EQ(board.State(), GameState::IDLE);
  w_.Frames(2);
  EXPECT_EQ(cell->Item->LocalPosition(), cell->LocalPosition());
  EXPECT_FALSE(cell->Item->IsRaised());
  EXPECT_EQ(board.Moves(), 15);
}

TEST_F(GameBoardStatesTest, ADelayedChangeHappensAfterItsDelayWhateverTheStateThen) {
  GameBoard& board = IdleBoard();
  board.StartRoutine(board.SetStateWithDelay(GameState::IDLE, 0.17f));
  board.SetState(GameState::BOOSTER_USE);
  w_.Seconds(0.15);
  EXPECT_EQ(board.State(), GameState::BOOSTER_USE);
  w_.Seconds(0.05);
  EXPECT_EQ(board.State(), GameState::IDLE);
}

TEST_F(GameBoardStatesTest, AChangeAskedForDuringAnEntryRunsAfterIt) {
  GameBoard& board = IdleBoard();
  BoosterEvents events;
  EventManager::BoosterUseEnd.Subscribe(&events, &BoosterEvents::OnEnd);
  board.SetState(GameState::BOOSTER_USE);
  // With no drop to resolve, the move commit asks for FILLING in its first step, inside the entry of
  // MERGING. BOOSTER_USE is left once, then MERGING, and the board ends up filling.
  board.SetState(GameState::MERGING);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"end"}));
  EXPECT_EQ(board.State(), GameState::FILLING);
  EXPECT_EQ(board.Moves(), 14);
  w_.Seconds(0.5);
  EXPECT_EQ(board.State(), GameState::IDLE);
}

TEST_F(GameBoardStatesTest, TheBoardHearsItsEventsOnlyWhileActive) {
  GameBoard& board = IdleBoard();
  EXPECT_EQ(EventManager::BoosterButtonPressed.ListenerCount(), 1u);
  EXPECT_EQ(EventManager::ExplosionHitCell.ListenerCount(), 1u);
  EXPECT_EQ(EventManager::TargetMessageHide.ListenerCount(), 1u);
  EXPECT_EQ(EventManager::AdditionalMovesUsed.ListenerCount(), 1u);
  EXPECT_EQ(EventManager::AddMovesVideoShowed.ListenerCount(), 1u);
  board.SetActive(false);
  EXPECT_EQ(EventManager::BoosterButtonPressed.ListenerCount(), 0u);
  EXPECT_EQ(EventManager::TargetMessageHide.ListenerCount(), 0u);
  board.SetActive(true);
  EXPECT_EQ(EventManager::BoosterButtonPressed.ListenerCount(), 1u);
  EventManager::OnTargetMessageHide();
  EventManager::OnExplosionHitCell(*board.CellAt(0, 0));
}

}  // namespace
}  // namespace velvoria::testing

// GameBoard state machine: what entering and leaving each state does, a state entered again when it
// is set to itself, the delayed change, and the events the board hears while it is active.

#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

class GameBoardStatesTest : public BoardTest {
 protected:
  GameBoard& IdleBoard() {
    GameBoard& board = BuildBoard(w_, MakeLevel({"1 2 4", "8 16 32"}));
    w_.Seconds(0.5);  // the start fill settles
    EXPECT_EQ(board.State(), GameState::IDLE);
    return board;
  }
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

  board.boosterInUse = BoosterType::REPLACE;
  board.powerHitUsed = true;
  board.SetState(GameState::BOOSTER_USE);
  EXPECT_FALSE(board.powerHitUsed);
  board.SetState(GameState::BOOSTER_USE);
  board.SetState(GameState::IDLE);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"start REPLACE", "end", "start REPLACE", "end"}));
  EXPECT_EQ(board.State(), GameState::IDLE);
}

TEST_F(GameBoardStatesTest, IdleSetAgainRestartsTheHintClocks) {
  GameBoard& board = IdleBoard();
  w_.Seconds(1.0);
  const double before = board.hintStartTime;
  board.SetState(GameState::IDLE);
  EXPECT_GT(board.hintStartTime, before + 0.9);
  EXPECT_DOUBLE_EQ(board.hintStartTime, w_.Now());
  EXPECT_DOUBLE_EQ(board.substrateHintStartTime, w_.Now());
}

TEST_F(GameBoardStatesTest, DraggingRaisesTheStoneAndLeavingPutsItDown) {
  GameBoard& board = IdleBoard();
  HexaCell* cell = board.CellAt(1, 0);
  board.draggedCell = cell;
  w_.input.PressPointer({10, 10});
  board.SetState(GameState::DRAG_ITEM);
  EXPECT_FALSE(cell->Collider->enabled);
  EXPECT_TRUE(cell->Item->IsRaised());
  board.SetState(GameState::MERGING);
  EXPECT_TRUE(cell->Collider->enabled);
  EXPECT_FALSE(cell->Item->IsRaised());
}

TEST_F(GameBoardStatesTest, ARefusedMoveFliesTheStoneBackAndReturnsToIdle) {
  GameBoard& board = IdleBoard();
  HexaCell* cell = board.CellAt(2, 1);
  board.draggedCell = cell;
  board.SetState(GameState::DRAG_ITEM);
  cell->Item->SetLocalPosition(cell->LocalPosition() + engine::Vec2{2.0f, 1.0f});
  board.SetState(GameState::MOVE_FAILED);
  EXPECT_TRUE(cell->Item->IsMoving());
  EXPECT_TRUE(cell->Item->IsRaised());
  w_.Seconds(board.baseTime - 0.03);
  EXPECT_EQ(board.State(), GameState::MOVE_FAILED);
  w_.Seconds(0.06);
  EXPECT_EQ(board.State(), GameState::IDLE);
  w_.Frames(2);
  EXPECT_EQ(cell->Item->LocalPosition(), cell->LocalPosition());
  EXPECT_FALSE(cell->Item->IsRaised());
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

TEST_F(GameBoardStatesTest, MergingAndFillingLeadBackToIdle) {
  GameBoard& board = IdleBoard();
  board.mergingCell = board.CellAt(0, 0);  // a lone stone: the merge ends at once
  board.SetState(GameState::MERGING);
  EXPECT_EQ(board.State(), GameState::FILLING);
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

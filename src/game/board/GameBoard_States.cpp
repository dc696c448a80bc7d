// GameBoard state machine: what leaving and entering each state does, the delayed state change and the
// per-frame work of the states that have any.

#include "engine/core/World.h"
#include "game/board/BoardCursor.h"
#include "game/board/GameBoard.h"
#include "game/model/EventManager.h"
#include "game/services/SoundManager.h"
#include "game/tutorial/TutorialManager.h"

namespace velvoria {

void GameBoard::SetState(GameState newState) {
  // An entry's routine may ask for the next state in its first step; that change waits until this one
  // has stored its state, so it leaves the state the board is really in.
  if (changingState_) {
    pendingStates_.push_back(newState);
    return;
  }
  changingState_ = true;
  const GameState oldState = state;
  LeaveState(state);
  EnterState(newState);
  state = newState;
  changingState_ = false;
  if (onStateChanged) onStateChanged(oldState, newState);
  if (pendingStates_.empty()) return;
  const GameState next = pendingStates_.front();
  pendingStates_.erase(pendingStates_.begin());
  SetState(next);
}

void GameBoard::LeaveState(GameState oldState) {
  switch (oldState) {
    case GameState::BOOSTER_USE:
      EventManager::OnBoosterUseEnd();
      break;
    case GameState::MERGING:
      blockers_.UpdateOpenClose();
      specials_.UpdateLinesRotation();
      break;
    case GameState::DRAG_ITEM:
      if (draggedCell) draggedCell->StopDragHexagone();
      break;
    default:
      break;
  }
}

void GameBoard::EnterState(GameState newState) {
  // A routine started here runs its first step at once.
  switch (newState) {
    case GameState::START_FILLING:
      StartRoutine(FillGameBoard());
      break;
    case GameState::IDLE:
      hintStartTime = Now();
      blockers_.RestartSubstrateHint(hintStartTime);
      if (values_.moveNumber != 1) (void)TutorialManager::ShowNexTutorialMessage(values_.moveNumber);
      KeepSnapshot();  // the level goes on from here after a crash
      break;
    case GameState::DRAG_ITEM:
      if (draggedCell) draggedCell->StartDragHexagone();
      break;
    case GameState::MOVE_FAILED:
      PlaySound(&SoundManager::WrongMatch);
      if (draggedCell && draggedCell->Item) {
        draggedCell->Item->MoveToPoint(TransformToGameBoardPosition(draggedCell->X, draggedCell->Y), baseTime,
                                       true);
      }
      StartRoutine(SetStateWithDelay(GameState::IDLE, baseTime));
      break;
    case GameState::MERGING:
      NoteActionStart();
      StartRoutine(MoveCommit());
      break;
    case GameState::FILLING:
      missions_.TryCollectDragItems();
      StartRoutine(FillGameBoard());
      break;
    case GameState::BOOSTER_USE:
      boosters_.OnBoosterUseStart();
      EventManager::OnBoosterUseStart(boosters_.BoosterInUse());
      break;
    case GameState::LEVEL_COMPLETE:
      StartRoutine(FinishLevel());
      break;
    case GameState::LEVEL_FAILED:
      // The windows that follow wait for the player: a booster that left no move is paid here, with
      // the board it left.
      if (boosterAction_) KeepSnapshot();
      StartRoutine(LevelFailedCoroutine());
      break;
  }
}

engine::Routine GameBoard::SetStateWithDelay(GameState newState, float delay) {
  co_await engine::Wait(delay);
  SetState(newState);
}

void GameBoard::Update() {
  if (!built_) return;
  if (cursor_) cursor_->ReadKeys();
  switch (state) {
    case GameState::IDLE:
      DetectStartDragItem();
      UpdateHintTime();
      blockers_.UpdateSubstrateHints(Now());
      break;
    case GameState::DRAG_ITEM:
      DragItemUpdate();
      break;
    case GameState::BOOSTER_USE:
      boosters_.BoosterUseUpdate();
      break;
    default:
      break;
  }
}

// The tutorial of the level on the board: a level file played from the command line brings its own
// number, which need not be the level the player's progress would open.
void GameBoard::OnTargetMessageHide() {
  // The wait for a hint starts when the player can first touch the board, not under the banner.
  if (state == GameState::IDLE) {
    hintStartTime = Now();
    blockers_.RestartSubstrateHint(hintStartTime);
  }
  TutorialManager::StartTutorialManager(levelNumber_, cellWidth, cellHeight);
  (void)TutorialManager::ShowNexTutorialMessage(values_.moveNumber);
}

}  // namespace velvoria

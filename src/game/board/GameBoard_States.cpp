// GameBoard state machine: what leaving and entering each state does, the delayed state change and the
// per-frame work of the states that have any.

#include "engine/core/World.h"
#include "game/board/GameBoard.h"
#include "game/model/EventManager.h"
#include "game/services/SoundManager.h"

namespace velvoria {

void GameBoard::SetState(GameState newState) {
  const std::uint64_t call = ++setStateCalls_;
  // Leave the current state.
  switch (state) {
    case GameState::BOOSTER_USE:
      EventManager::OnBoosterUseEnd();
      break;
    case GameState::MERGING:
      UpdateOpenClose();
      UpdateLinesRotation();
      break;
    case GameState::DRAG_ITEM:
      if (draggedCell) draggedCell->StopDragHexagone();
      break;
    default:
      break;
  }

  // Enter the new one; a routine started here runs its first step at once.
  switch (newState) {
    case GameState::START_FILLING:
      StartRoutine(FillGameBoard());
      break;
    case GameState::IDLE:
      hintStartTime = substrateHintStartTime = Now();
      if (currentMoveNumber != 1) ShowNexTutorialMessage(currentMoveNumber);
      break;
    case GameState::DRAG_ITEM:
      if (draggedCell) draggedCell->StartDragHexagone();
      break;
    case GameState::MOVE_FAILED:
      if (SoundManager* sound = SoundManager::Instance) sound->PlaySound(sound->WrongMatch);
      if (draggedCell && draggedCell->Item) {
        draggedCell->Item->MoveToPoint(TransformToGameBoardPosition(draggedCell->X, draggedCell->Y), baseTime,
                                       true);
      }
      StartRoutine(SetStateWithDelay(GameState::IDLE, baseTime));
      break;
    case GameState::MERGING:
      StartRoutine(MoveCommit());
      break;
    case GameState::FILLING:
      TryCollectDragItems();
      StartRoutine(FillGameBoard());
      break;
    case GameState::BOOSTER_USE:
      powerHitUsed = false;
      EventManager::OnBoosterUseStart(boosterInUse);
      break;
    case GameState::LEVEL_COMPLETE:
      StartRoutine(FinishLevel());
      break;
    case GameState::LEVEL_FAILED:
      StartRoutine(LevelFailedCoroutine());
      break;
  }

  // An entry whose routine already moved the board on (a move that resolves in its first step) keeps
  // that later state: the newest SetState wins.
  if (call == setStateCalls_) state = newState;
}

engine::Routine GameBoard::SetStateWithDelay(GameState newState, float delay) {
  co_await engine::Wait(delay);
  SetState(newState);
}

void GameBoard::Update() {
  if (!built_) return;
  switch (state) {
    case GameState::IDLE:
      DetectStartDragItem();
      UpdateHintTime();
      UpdateSubstrateHints();
      break;
    case GameState::DRAG_ITEM:
      DragItemUpdate();
      break;
    case GameState::BOOSTER_USE:
      BoosterUseUpdate();
      break;
    default:
      break;
  }
}

}  // namespace velvoria

// GameBoard level end: the decision after every fill, the first move's payments, the finale of a won
// level (banner, every special set off, unspent moves turned into bonuses, the result stored), the lost
// level's report, and extra moves.

#include "engine/core/World.h"
#include "game/board/GameBoard.h"
#include "game/model/EventManager.h"
#include "game/progress/LevelResume.h"
#include "game/services/SoundManager.h"

namespace velvoria {

int GameBoard::StarsOf(int points) const {
  if (points >= levelInfo.Star3) return 3;
  if (points >= levelInfo.Star2) return 2;
  return 1;
}

void GameBoard::TryFinishLevel() {
  const bool complete = IsMissionComplete();
  if (noMovePossible_) {
    // Nothing can be played any more, so the level ends now: a won one keeps its unspent moves for the
    // finale's bonuses, a lost one ends as if its moves had run out.
    if (!complete) SetMoves(0);
    SetState(complete ? GameState::LEVEL_COMPLETE : GameState::LEVEL_FAILED);
    return;
  }
  if (values_.moves > 0) {
    // A level without a mission is played until its moves run out.
    SetState(complete && CurrentMissionType() != MissionType::NONE ? GameState::LEVEL_COMPLETE
                                                                   : GameState::IDLE);
    return;
  }
  SetState(complete ? GameState::LEVEL_COMPLETE : GameState::LEVEL_FAILED);
}

void GameBoard::FirstMoveDone() {
  firstMove = false;
  // From now on the level is kept across a crash, from the board it had before this move: the board
  // and the payments (start boosters, the life reserved) are one commit.
  const GameStore::Action action(GameStore::Active());
  if (!firstMoveCapture_.empty()) LevelResume::Save(firstMoveCapture_);
  keptSnapshot_ = std::move(firstMoveCapture_);
  progress_.PayForLevelStart(levelInfo);
}

engine::Routine GameBoard::FinishLevel() {
  progress_.OnLevelComplete();
  mergingCell = nullptr;
  mergingCells.clear();
  co_await ShowLevelCompleteText();

  const auto calm = [this] { return specials_.EffectsInProgress() <= 0; };
  if (specials_.TriggerAllSpecialItems()) {
    co_await engine::WaitUntil(calm);
    co_await engine::Wait(baseTime * 2.0f);
    co_await FillGameBoard();
    RefreshAfected();
  }
  co_await engine::Wait(1.0f);

  while (values_.moves > 0) {
    co_await SpendMoves();
    co_await engine::WaitUntil([this] { return specials_.FlyBonusInProgress() <= 0; });
    co_await engine::Wait(baseTime * 2.0f);
    co_await specials_.TriggerAllSpecialItemsInSequence();
    co_await engine::WaitUntil(calm);
    co_await engine::Wait(baseTime * 2.0f);
    co_await FillGameBoard();
    RefreshAfected();
  }
  // Whatever the last fillings brought still goes off; each round waits for its explosions to end
  // before the board refills.
  while (specials_.TriggerAllSpecialItems()) {
    co_await engine::WaitUntil(calm);
    co_await engine::Wait(baseTime * 2.0f);
    co_await FillGameBoard();
    RefreshAfected();
  }

  SetGameProgressData();
  co_await engine::Wait(0.2f);
  finaleDone_ = true;
  EventManager::OnLevelComplete(values_.score);
}

engine::Routine GameBoard::ShowLevelCompleteText() {
  if (levelCompleteText_) levelCompleteText_->SetActive(true);
  PlaySound(&SoundManager::LevelComplete);
  co_await engine::Wait(1.5f);
  if (levelCompleteText_) levelCompleteText_->SetActive(false);
}

engine::Routine GameBoard::SpendMoves() {
  if (values_.moves <= 0) co_return;
  const int count = values_.moves < 9 ? values_.moves : 8;
  std::vector<HexaCell*> cells = specials_.GetCellsForSpecialItems();
  for (int i = 0; i < count; ++i) {
    if (!cells.empty()) {
      const auto pick = static_cast<std::size_t>(rand.Range(0, static_cast<int>(cells.size())));
      HexaCell* cell = cells[pick];
      cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(pick));
      StartRoutine(specials_.CreateFlyBonus(*cell));
    } else {
      // No plain stone left for a bonus: the move still counts its bonus points, so the finale ends
      // with every move spent.
      AddScore(basePoints * 3,
               TransformPoint(TransformToGameBoardPosition(grid_.Width() / 2, grid_.Height() / 2)), 0);
    }
    EventManager::OnSpendMove();
    SetMoves(values_.moves - 1);
    co_await engine::Wait(baseTime * 0.8f);
  }
}

void GameBoard::SetGameProgressData() {
  // The won level's result and the kept board dropped are one commit: a kill leaves either the level
  // to resume or its result stored.
  const GameStore::Action action(GameStore::Active());
  progress_.StoreResult(levelNumber_, values_.score, StarsOf(values_.score));
  LevelResume::Clear();   // the result is stored: nothing is left to resume
  SettleBoosterAction();  // a booster that won the level is paid with its result
}

engine::Routine GameBoard::LevelFailedCoroutine() {
  failedReported_ = false;
  co_await engine::Wait(0.2f);
  failedReported_ = true;
  EventManager::OnLevelFailed(CurrentMissionType() == MissionType::NONE ? nullptr : missions_.MissionInfo(),
                              values_.score);
}

void GameBoard::OnAdditionalMovesUsed() {
  GrantMoves(5);
}

void GameBoard::OnAddMovesVideoShowed() {
  GrantMoves(3);
}

void GameBoard::GrantMoves(int extra) {
  // A board beyond any move could not use them: the level stays lost.
  if (noMovePossible_) return;
  SetMoves(values_.moves + extra);
  values_.additionalMovesUsed = true;
  SetState(GameState::IDLE);
  EventManager::OnPlusMoves();
}

bool GameBoard::IsSettled() const {
  switch (state) {
    case GameState::IDLE:
      return true;
    case GameState::LEVEL_COMPLETE:
      return finaleDone_;
    case GameState::LEVEL_FAILED:
      return failedReported_;
    default:
      return false;
  }
}

}  // namespace velvoria

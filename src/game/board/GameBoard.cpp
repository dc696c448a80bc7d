#include "game/board/GameBoard.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/model/EventManager.h"

namespace velvoria {

GameBoard* GameBoard::Instance = nullptr;

GameBoard::GameBoard() : engine::Node("GameBoard") {}

GameBoard::~GameBoard() {
  if (Instance == this) Instance = nullptr;
}

void GameBoard::Start() {
  if (Instance != nullptr && Instance != this) {
    Destroy();
    return;
  }
  Instance = this;
  InitGameBoard();
}

void GameBoard::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameBoard::OnEnable() {
  Subscribe();
}

void GameBoard::OnDisable() {
  Unsubscribe();
}

void GameBoard::Subscribe() {
  if (subscribed_) return;
  subscribed_ = true;
  EventManager::BoosterButtonPressed.Subscribe(this, &GameBoard::OnBoosterButtonPressed);
  EventManager::AdditionalMovesUsed.Subscribe(this, &GameBoard::OnAdditionalMovesUsed);
  EventManager::AddMovesVideoShowed.Subscribe(this, &GameBoard::OnAddMovesVideoShowed);
  EventManager::ExplosionHitCell.Subscribe(this, &GameBoard::OnExplosionHitCell);
  EventManager::TargetMessageHide.Subscribe(this, &GameBoard::OnTargetMessageHide);
}

void GameBoard::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  EventManager::BoosterButtonPressed.Unsubscribe(this, &GameBoard::OnBoosterButtonPressed);
  EventManager::AdditionalMovesUsed.Unsubscribe(this, &GameBoard::OnAdditionalMovesUsed);
  EventManager::AddMovesVideoShowed.Unsubscribe(this, &GameBoard::OnAddMovesVideoShowed);
  EventManager::ExplosionHitCell.Unsubscribe(this, &GameBoard::OnExplosionHitCell);
  EventManager::TargetMessageHide.Unsubscribe(this, &GameBoard::OnTargetMessageHide);
}

void GameBoard::UseLevel(velvoria::LevelInfo info, int levelNumber) {
  givenLevel_ = std::move(info);
  levelNumber_ = levelNumber;
}

std::string GameBoard::LevelProblem(const velvoria::LevelInfo& info) {
  constexpr int kNumbers[] = {8, 16, 32, 64, 128};
  if (std::find(std::begin(kNumbers), std::end(kNumbers), info.MaxNumber) == std::end(kNumbers)) {
    return "its highest stone number is " + std::to_string(info.MaxNumber) + ", not 8, 16, 32, 64 or 128";
  }
  if (info.BoardHeight <= 0 || info.BoardWidth <= 0) {
    return "its board is " + std::to_string(info.BoardWidth) + " x " + std::to_string(info.BoardHeight) +
           " cells";
  }
  if (info.CellsMask.Rows() < info.BoardHeight || info.CellsMask.Columns() < info.BoardWidth ||
      info.ItemsMask.Rows() < info.BoardHeight || info.ItemsMask.Columns() < info.BoardWidth) {
    return "its cell or item mask is smaller than its " + std::to_string(info.BoardWidth) + " x " +
           std::to_string(info.BoardHeight) + " board";
  }
  for (int row = 0; row < info.BoardHeight; ++row) {
    for (int column = 0; column < info.BoardWidth; ++column) {
      const ItemInfo& item = info.ItemsMask(row, column);
      if (item.HasItem() && !EnumFromValue<ItemType>(item.Type)) {
        return "the item at column " + std::to_string(column) + ", row " + std::to_string(row) +
               " has the unknown type " + std::to_string(item.Type);
      }
    }
  }
  return {};
}

void GameBoard::SetScore(int value) {
  score = value;
  EventManager::OnScoreChanged(score);
}

void GameBoard::SetMoves(int value) {
  moves = value;
  EventManager::OnMovesChanged(moves);
}

double GameBoard::Now() const {
  return GetWorld() ? W().GetTime().GameTime() : 0.0;
}

HexaCell* GameBoard::CellAt(int x, int y) const {
  return IsCordinateInMatrix(x, y) ? matrix(y, x) : nullptr;
}

}  // namespace velvoria

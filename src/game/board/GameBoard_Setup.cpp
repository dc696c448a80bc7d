// GameBoard set-up: reading the level, building the grid with its blockers and start items, and
// centring the board.

#include "engine/core/World.h"
#include "game/board/GameBoard.h"
#include "game/model/EventManager.h"
#include "game/model/LevelOptions.h"
#include "game/model/LevelsDataManager.h"

namespace velvoria {

namespace {

// A blocker that broke while its start health was applied is gone; the cell forgets it.
template <class Blocker>
void ForgetIfBroken(Blocker*& blocker) {
  if (blocker && blocker->IsDestroyed()) blocker = nullptr;
}

}  // namespace

void GameBoard::InitGameBoard() {
  moveTime = baseTime * 0.6f;
  mergingCells.clear();
  FirstMove = true;
  AdditionalMovesUsed = false;
  rand.Seed(seed ? *seed : engine::Random::ClockSeed());

  cellHeight = baseCellSpr.size.y;
  cellWidth = baseCellSpr.size.x;
  borderCellHeight = cellHeight * 1.035f;
  borderCellWidth = cellWidth * 1.035f;

  SetupLevel();
  // Without a playable level record there is nothing to build; the scene says so to the player.
  if (matrix.Empty()) return;
  CreateGameField();
  StartItemsPlacement();
  AdjustGameBoard();
  built_ = true;

  SetScore(0);
  SetState(GameState::START_FILLING);
  hintStartTime = Now();
}

void GameBoard::SetupLevel() {
  if (givenLevel_) {
    levelInfo = std::move(*givenLevel_);
    givenLevel_.reset();
  } else {
    int level = LevelOptions::Level();
    if (level == 0) level = 1;
    auto info = LevelsDataManager::GetLevelInfo(level);
    if (!info) return;
    levelInfo = std::move(*info);
    levelNumber_ = level;
  }
  if (!LevelProblem(levelInfo).empty()) return;

  SetMoves(levelInfo.Moves);
  star1 = levelInfo.Star1;
  star2 = levelInfo.Star2;
  star3 = levelInfo.Star3;
  matrixHeight = levelInfo.BoardHeight;
  matrixWidth = levelInfo.BoardWidth;
  matrix = LevelMask<HexaCell*>(matrixHeight, matrixWidth, nullptr);

  maxNumber = levelInfo.MaxNumber;
  initialNumbers.clear();
  if (maxNumber == 8 || maxNumber == 16 || maxNumber == 32 || maxNumber == 64 || maxNumber == 128) {
    for (int n = 1; n <= maxNumber; n *= 2) initialNumbers.push_back(n);
  }

  CurrentMissionType = levelInfo.Mission;
  IMissionInfo* mission = levelInfo.MissionInfo.get();
  switch (CurrentMissionType) {
    case MissionType::DESTROY_SUBSTRATE:
      MissionInfoSubstrate = dynamic_cast<velvoria::MissionInfoSubstrate*>(mission);
      break;
    case MissionType::FREE_BEES:
      MissionInfoFreeBees = dynamic_cast<velvoria::MissionInfoFreeBees*>(mission);
      break;
    case MissionType::COLLECT_ITEMS:
      MissionInfoCollectItems = dynamic_cast<velvoria::MissionInfoCollectItems*>(mission);
      break;
    case MissionType::COLLECT_BOOSTERS:
      MissionInfoCollectBoosters = dynamic_cast<velvoria::MissionInfoCollectBoosters*>(mission);
      break;
    case MissionType::COLLECT_DRAG_ITEMS:
      MissionInfoDragItems = dynamic_cast<velvoria::MissionInfoDragItems*>(mission);
      break;
    case MissionType::COLLECT_NUMBERS:
      MissionInfoNumbers = dynamic_cast<velvoria::MissionInfoCollectNumbers*>(mission);
      break;
    case MissionType::NONE:
      break;
  }
  EventManager::OnMissionInit(star1, star2, star3, mission);
}

void GameBoard::CreateGameField() {
  for (int i = 0; i < matrixHeight; ++i) {
    for (int j = 0; j < matrixWidth; ++j) {
      HexaCell& cell = Cell(*this);
      cell.SetName("Cell_" + std::to_string(j) + "_" + std::to_string(i));
      cell.SetLocalPosition(TransformToGameBoardPosition(j, i));
      cell.Y = i;
      cell.X = j;
      cell.SetupCellColor();
      matrix(i, j) = &cell;

      const CellInfo& info = levelInfo.CellsMask(i, j);
      cell.SetType(info.Type);
      if (info.HasDragItem && DragedItem) {
        velvoria::DragedItem& dragItem = DragedItem(*this);
        dragItem.SetLocalPosition(cell.LocalPosition());
        cell.DragedItem = &dragItem;
      }
      switch (info.Type) {
        case CellType::DETSROYABLE_BLOCK:
          if (cell.DestroyableBlock) cell.DestroyableBlock->SetHealth(info.Health);
          ForgetIfBroken(cell.DestroyableBlock);
          break;
        case CellType::SUBSTRATE:
          if (cell.Substrate) cell.Substrate->SetHealth(info.Health);
          ForgetIfBroken(cell.Substrate);
          break;
        case CellType::BLOCKED_BEE:
          if (cell.BeeBlocker) cell.BeeBlocker->SetHealth(info.Health);
          ForgetIfBroken(cell.BeeBlocker);
          break;
        case CellType::CHAIN:
          if (cell.Chain) cell.Chain->SetHealth(info.Health);
          ForgetIfBroken(cell.Chain);
          break;
        case CellType::OPEN_CLOSE:
          cell.SetIsOpen(info.IsOpen);
          break;
        default:
          break;
      }
    }
  }
  CreateBorders();
}

void GameBoard::StartItemsPlacement() {
  for (int i = 0; i < matrixHeight; ++i) {
    for (int j = 0; j < matrixWidth; ++j) {
      HexaCell& cell = *matrix(i, j);
      const ItemInfo& info = levelInfo.ItemsMask(i, j);
      if (!cell.CanHoldItem() || !info.HasItem()) continue;
      Item* item = CreateNewItem(info.Number);
      if (!item) continue;
      cell.Item = item;
      item->SetLocalPosition(cell.LocalPosition());
      item->SetType(static_cast<ItemType>(info.Type));
    }
  }
  if (CurrentMissionType == MissionType::COLLECT_ITEMS) FindDropableCells();
  PlaceStartBoosters();
}

Item* GameBoard::CreateNewItem(int number) {
  if (!pool) return nullptr;
  Item* item = pool->Take<Item>(Item::kPoolName, {0.0f, 0.0f}, this);
  if (!item) return nullptr;
  item->board = this;
  if (number == 0 && !initialNumbers.empty()) {
    number = initialNumbers[static_cast<std::size_t>(rand.Range(0, static_cast<int>(initialNumbers.size())))];
  }
  item->SetNumber(number);
  return item;
}

void GameBoard::AdjustGameBoard() {
  SetLocalPosition({cellWidth * 0.5f * 3.0f * 0.25f - cellWidth * matrixWidth * 0.75f * 0.5f,
                    cellHeight * 2.5f * 0.25f - cellHeight * matrixHeight * 0.5f});
}

}  // namespace velvoria

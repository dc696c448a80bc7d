// GameBoard set-up: reading the level, building the grid with its blockers and start items, and
// centring the board.

#include "engine/core/World.h"
#include "game/board/GameBoard.h"
#include "game/model/EventManager.h"
#include "game/model/LevelCatalogue.h"
#include "game/model/LevelOptions.h"

namespace velvoria {

// Turns a level record, or a capture kept from an earlier run, into a board that is ready to play.
// InitGameBoard drives the rest: SetupLevel fills levelInfo and sizes grid_, CreateGameField puts
// a cell in each place, and then either ApplyResume or StartItemsPlacement lays the stones through
// CreateNewItem. PrepareResume may drop resume_ on the way; otherwise it is held until the score
// has been read from it. A grid_ still empty after SetupLevel ends the set-up early, with built_
// not set.
void GameBoard::InitGameBoard() {
  moveTime = baseTime * 0.6f;
  mergingCells.clear();
  firstMove = true;
  values_.additionalMovesUsed = false;
  noMovePossible_ = false;
  rand.Seed(seed_ ? *seed_ : engine::Random::ClockSeed());
  progress_.addQuestCount = [this](QuestType type, int count) { AddQuestCount(type, count); };
  // With a given seed both generators are repeatable, and the XOR starts this one from a different
  // value than rand.
  itemsRand_.Seed(seed_ ? *seed_ ^ 0x5DEECE66Dull : engine::Random::ClockSeed());

  // SetupLevel hands these sizes to grid_, so they must be known before it runs.
  cellHeight = baseCellSpr.size.y;
  cellWidth = baseCellSpr.size.x;
  borderCellHeight = cellHeight * 1.035f;
  borderCellWidth = cellWidth * 1.035f;

  SetupLevel();
  // Without a playable level record there is nothing to build; the scene says so to the player.
  if (grid_.Empty()) return;
  CreateGameField();
  // A resumed level takes its stones and counters from the capture and waits for the player at once.
  if (resume_) {
    ApplyResume();
  } else {
    StartItemsPlacement();
  }
  AdjustGameBoard();
  // KeepSnapshot returns at once until this is set, so it has to precede SetState, whose entry
  // into IDLE keeps a capture.
  built_ = true;

  SetScore(resume_ ? resume_->score : 0);
  resume_.reset();
  // resume_ is already released here; resumed_, set by ApplyResume, still tells the two starts
  // apart.
  SetState(resumed_ ? GameState::IDLE : GameState::START_FILLING);
  hintStartTime = Now();
}

void GameBoard::SetupLevel() {
  if (givenLevel_) {
    levelInfo = std::move(*givenLevel_);
    givenLevel_.reset();
  } else {
    int level = LevelOptions::Level();
    if (level == 0) level = 1;
    const auto* info = LevelCatalogue::Default().Find(level);
    if (!info) return;
    levelInfo = *info;
    levelNumber_ = level;
  }
  // The record as read, before the board counts its mission down in place.
  levelRecord_ = levelInfo;
  if (!LevelProblem(levelInfo).empty()) return;
  // Must run before missions_.Setup, since it can restore the capture's mission into levelInfo,
  // and before any cell is made, since it drops a capture that does not fit.
  PrepareResume();

  SetMoves(levelInfo.Moves);
  star1 = levelInfo.Star1;
  star2 = levelInfo.Star2;
  star3 = levelInfo.Star3;
  grid_ = BoardGrid(levelInfo.BoardWidth, levelInfo.BoardHeight, cellWidth, cellHeight);

  maxNumber = levelInfo.MaxNumber;
  initialNumbers.clear();
  if (IsAllowedMaxNumber(maxNumber)) {
    // A maxNumber of 8 gives 1, 2, 4 and 8.
    for (int n = 1; n <= maxNumber; n *= 2) initialNumbers.push_back(n);
  }

  missions_.Setup(levelInfo);
  EventManager::OnMissionInit(star1, star2, star3, missions_.MissionInfo());
}

void GameBoard::CreateGameField() {
  for (int i = 0; i < grid_.Height(); ++i) {
    for (int j = 0; j < grid_.Width(); ++j) {
      HexaCell& cell = Cell(*this);
      cell.SetName("Cell_" + std::to_string(j) + "_" + std::to_string(i));
      cell.SetLocalPosition(TransformToGameBoardPosition(j, i));
      cell.Y = i;
      cell.X = j;
      cell.SetupCellColor();
      grid_.Place(j, i, cell);

      // Takes the row first, while grid_ takes the column first. A resumed level gets its cell
      // from the capture instead of the record.
      const CellInfo info = StartCellInfo(i, j);
      cell.SetType(info.Type);
      if (info.HasDragItem && DragedItem) {
        // The type needs its namespace because the board's own member of the same name hides it
        // here.
        velvoria::DragedItem& dragItem = DragedItem(*this);
        dragItem.SetLocalPosition(cell.LocalPosition());
        cell.DragedItem = &dragItem;
      }
      // A blocker that breaks under its start health is gone at once; its link then reads null.
      switch (info.Type) {
        case CellType::DETSROYABLE_BLOCK:
          if (cell.DestroyableBlock) cell.DestroyableBlock->SetHealth(info.Health);
          break;
        case CellType::SUBSTRATE:
          if (cell.Substrate) cell.Substrate->SetHealth(info.Health);
          break;
        case CellType::BLOCKED_BEE:
          if (cell.BeeBlocker) cell.BeeBlocker->SetHealth(info.Health);
          break;
        case CellType::CHAIN:
          if (cell.Chain) cell.Chain->SetHealth(info.Health);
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
  for (int i = 0; i < grid_.Height(); ++i) {
    for (int j = 0; j < grid_.Width(); ++j) {
      HexaCell& cell = *grid_.CellAt(j, i);
      const ItemInfo& info = levelInfo.ItemsMask(i, j);
      if (!cell.CanHoldItem() || !info.HasItem()) continue;
      Item* item = CreateNewItem(info.Number);
      if (!item) continue;
      cell.Item = item;
      item->SetLocalPosition(cell.LocalPosition());
      item->SetType(static_cast<ItemType>(info.Type));
    }
  }
  if (CurrentMissionType() == MissionType::COLLECT_ITEMS) FindDropableCells();
  boosters_.PlaceStartBoosters(levelInfo);
}

Item* GameBoard::CreateNewItem(int number) {
  if (!pool) return nullptr;
  Item* item = pool->Take<Item>(Item::kPoolName, {0.0f, 0.0f}, this);
  if (!item) return nullptr;
  item->board = this;
  // Zero asks for a random start number: with 1, 2, 4 and 8 listed, the index drawn is 0 to 3.
  // Each draw advances rand, so the order in which cells are visited decides the board a seed
  // gives.
  if (number == 0 && !initialNumbers.empty()) {
    number = initialNumbers[static_cast<std::size_t>(rand.Range(0, static_cast<int>(initialNumbers.size())))];
  }
  item->SetNumber(number);
  return item;
}

void GameBoard::AdjustGameBoard() {
  const float width = static_cast<float>(grid_.Width());
  const float height = static_cast<float>(grid_.Height());
  // For 9 columns and 9 rows this moves the board by -3 cell widths and -3.875 cell heights.
  SetLocalPosition({cellWidth * 0.5f * 3.0f * 0.25f - cellWidth * width * 0.75f * 0.5f,
                    cellHeight * 2.5f * 0.25f - cellHeight * height * 0.5f});
}

}  // namespace velvoria

// GameBoard filling: the routine that lets stones fall and new ones enter after every move, one cell per
// step of moveTime, and the collection cells at the foot of the columns for the COLLECT_ITEMS mission.

#include "engine/core/World.h"
#include "game/board/GameBoard.h"
#include "game/services/SoundManager.h"

namespace velvoria {

namespace {

// Kinds a falling stone passes straight through, one cell per step, when nothing rests in them.
bool IsPassThrough(CellType type) {
  return type == CellType::EMPTY || type == CellType::DRAG_TARGET;
}

// The row of the lower diagonal neighbours: odd columns sit half a cell higher.
int LowerDiagonalRow(const HexaCell& cell) {
  return cell.X % 2 == 1 ? cell.Y : cell.Y - 1;
}

}  // namespace

engine::Routine GameBoard::FillGameBoard() {
  missions_.StartTurn();
  RefreshFallingDown();
  MoveDownOneStep();
  TryDropNewItem();
  co_await engine::Wait(moveTime);
  for (;;) {
    if (CurrentMissionType() == MissionType::COLLECT_ITEMS) CheckDropItems();
    if (!MoveDownOneStep()) break;
    TryDropNewItem();
    co_await engine::Wait(moveTime);
  }
  co_await engine::Wait(moveTime);
  // A dead board is reshuffled; when reshuffles find no move, stones are turned into one, and a board
  // with too few stones for any move is marked as such: the decision below ends the level then. A board
  // already found so is not shuffled again (the finale's fillings).
  for (int reshuffles = 0; !noMovePossible_ && !AnyMatchOnGameBoard(); ++reshuffles) {
    if (reshuffles < kReshufflesBeforeHelp) {
      co_await ReshaffleItems();
    } else if (!MakeAMove()) {
      noMovePossible_ = true;
    }
  }
  if (State() != GameState::LEVEL_COMPLETE) TryFinishLevel();
}

bool GameBoard::MoveDownOneStep() {
  RefreshAfected();
  bool moved = false;
  // Bottom-up, so a cell emptied in this step takes the stone from above in the same step.
  for (int y = 0; y < grid_.Height(); ++y) {
    for (int x = 0; x < grid_.Width(); ++x) {
      HexaCell& cell = *grid_.CellAt(x, y);
      if (!cell.CanMoveDownItemFromCell()) continue;
      if (TryMoveDown(cell)) {
        moved = true;
        if (IsCordinateInMatrix(x - 1, y) && grid_.CellAt(x - 1, y)->CanMoveDownItemFromCell())
          TryMoveDownLeftRight(*grid_.CellAt(x - 1, y));
      } else if (TryMoveDownLeftRight(cell)) {
        moved = true;
      }
    }
  }
  // Stones that moved before and rest now land with a bounce; one thud for all of them.
  bool landed = false;
  for (HexaCell* cell : grid_.Cells()) {
    if (!cell || cell->Affected || !cell->Item || !cell->Item->IsFallingDown) continue;
    cell->Item->IsFallingDown = false;
    cell->Item->clip.reset();
    cell->Item->PlayStopAnimation();
    landed = true;
  }
  if (landed) PlaySound(&SoundManager::ItemStop);
  return moved;
}

bool GameBoard::TryDropNewItem() {
  RefreshAfected();
  if (CurrentMissionType() == MissionType::COLLECT_ITEMS) missions_.CheckIfNewItemsNeeded();
  bool dropped = false;
  std::vector<HexaCell*> generators;
  for (HexaCell* cell : grid_.Cells())
    if (cell && cell->Type() == CellType::GENERATOR) generators.push_back(cell);
  for (HexaCell* generator : generators) {
    if (!GetBottomEmptyCell(generator->X, generator->Y)) continue;
    DropNewItem(*generator, *grid_.CellAt(generator->X, generator->Y - 1));
    dropped = true;
  }
  for (HexaCell* generator : generators) {
    if (generator->Item) continue;
    if (auto target = GetBottomLeftOrRightEmpty(*generator)) {
      DropNewItem(*generator, *grid_.CellAt(target->x, target->y));
      dropped = true;
    }
  }
  return dropped;
}

void GameBoard::RefreshAfected() {
  for (HexaCell* cell : grid_.Cells())
    if (cell) cell->Affected = false;
}

void GameBoard::RefreshFallingDown() {
  for (HexaCell* cell : grid_.Cells())
    if (cell && cell->Item) cell->Item->IsFallingDown = false;
}

bool GameBoard::TryMoveDown(HexaCell& cell) {
  HexaCell* target = GetBottomEmptyCell(cell.X, cell.Y);
  if (!target) return false;
  HexaCell& below = *grid_.CellAt(cell.X, cell.Y - 1);
  // Through a hole or a drag target one cell at a time; otherwise the target is the cell below.
  DropItemDown(cell, IsPassThrough(below.Type()) ? below : *target);
  return true;
}

bool GameBoard::TryMoveDownLeftRight(HexaCell& cell) {
  if (cell.Affected) return false;
  const int row = LowerDiagonalRow(cell);
  for (int x : {cell.X + 1, cell.X - 1}) {  // right before left
    if (!IsCordinateInMatrix(x, row)) continue;
    HexaCell& target = *grid_.CellAt(x, row);
    if (!target.CanDropItemToCell() || IsThereItemAbove(target)) continue;
    DropItemFromCellToCell(cell, target);
    return true;
  }
  return false;
}

void GameBoard::DropItemDown(HexaCell& fromCell, HexaCell& toCell) {
  DropItemFromCellToCell(fromCell, toCell);
}

void GameBoard::DropItemFromCellToCell(HexaCell& fromCell, HexaCell& toCell) {
  Item* item = fromCell.Item;
  item->MoveToPoint(TransformToGameBoardPosition(toCell.X, toCell.Y), moveTime, false);
  item->IsFallingDown = true;
  toCell.Item = item;
  fromCell.Item = nullptr;
  fromCell.Affected = true;
  toCell.Affected = true;
}

HexaCell* GameBoard::GetBottomEmptyCell(int x, int y) const {
  for (int row = y - 1; row >= 0 && IsCordinateInMatrix(x, row); --row) {
    HexaCell* cell = grid_.CellAt(x, row);
    if (IsPassThrough(cell->Type())) {
      if (cell->Item) return nullptr;
      continue;
    }
    return cell->CanDropItemToCell() ? cell : nullptr;
  }
  return nullptr;
}

std::optional<CellPosition> GameBoard::GetBottomLeftOrRightEmpty(const HexaCell& cell) const {
  const int row = LowerDiagonalRow(cell);
  for (int x : {cell.X - 1, cell.X + 1}) {  // left before right
    if (!IsCordinateInMatrix(x, row)) continue;
    const HexaCell& target = *grid_.CellAt(x, row);
    if (target.CanDropItemToCell() && !target.Affected) return CellPosition{x, row};
  }
  return std::nullopt;
}

bool GameBoard::CanDropToBottomCell(const HexaCell& cell) const {
  return IsCordinateInMatrix(cell.X, cell.Y - 1) && grid_.CellAt(cell.X, cell.Y - 1)->CanDropItemToCell();
}

bool GameBoard::IsThereItemAbove(const HexaCell& cell) const {
  for (int row = cell.Y + 1; IsCordinateInMatrix(cell.X, row); ++row) {
    const HexaCell& above = *grid_.CellAt(cell.X, row);
    if (above.CanMoveDownItemFromCell()) return true;
    if (above.IsFallStopper()) return false;
    if (above.Type() == CellType::GENERATOR) return true;
  }
  return false;
}

void GameBoard::DropNewItem(HexaCell& generatorCell, HexaCell& targetCell) {
  Item* item = CreateNewItem(0);
  if (!item) return;
  if (missions_.NeedsNewItems()) missions_.TryDropCollectableItem(*item);
  item->SetLocalPosition(TransformToGameBoardPosition(generatorCell.X, generatorCell.Y));
  ClipEnteringItem(*item, targetCell);
  targetCell.Item = item;
  item->MoveToPoint(TransformToGameBoardPosition(targetCell.X, targetCell.Y), moveTime, false);
  item->IsFallingDown = true;
}

void GameBoard::ClipEnteringItem(Item& item, const HexaCell& targetCell) const {
  // The stone starts in its generator, above the board's frame: it shows only below the top edge of the
  // cell it falls into, and whole once it has landed.
  constexpr float kFar = 1.0e4f;
  const engine::Vec2 top = TransformPoint(TransformToGameBoardPosition(targetCell.X, targetCell.Y) +
                                          engine::Vec2{0.0f, cellHeight * 0.5f});
  item.clip = engine::ClipBox{{-kFar, -kFar}, {kFar, top.y}};
}

void GameBoard::FindDropableCells() {
  dropableCells.clear();
  for (int x = 0; x < grid_.Width(); ++x) {
    HexaCell* cell = FindDropableCellInColumn(x);
    if (!cell) continue;
    dropableCells.push_back(cell);
    if (DropArrowPref) {
      engine::Node& arrow = DropArrowPref(*this);
      arrow.SetLocalPosition(cell->LocalPosition() - engine::Vec2{0.0f, 0.48f});
    }
  }
}

HexaCell* GameBoard::FindDropableCellInColumn(int x) {
  for (int y = 0; y < grid_.Height(); ++y) {
    HexaCell* cell = grid_.CellAt(x, y);
    if (cell->CanHoldItem() || cell->Type() == CellType::DETSROYABLE_BLOCK ||
        cell->Type() == CellType::BLOCKED_BEE) {
      return cell;
    }
    if (cell->Type() == CellType::NOT_DETSROYABLE_BLOCK) return nullptr;
  }
  return nullptr;
}

void GameBoard::CheckDropItems() {
  for (HexaCell* cell : dropableCells) {
    Item* item = cell->Item;
    if (!item || !item->IsCollectable()) continue;
    PlaySound(&SoundManager::DropItem);
    missions_.OnItemCollected(item->Type());
    item->DropItem();
    cell->Item = nullptr;
  }
}

}  // namespace velvoria

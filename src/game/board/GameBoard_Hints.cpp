// GameBoard hints: the idle countdown to showing a possible move, the dead-board test, and the
// reshuffle of a board without any move.

#include "engine/core/World.h"
#include "game/board/GameBoard.h"
#include "game/model/EventManager.h"
#include "game/model/PlayOptions.h"
#include "game/services/SoundManager.h"

namespace velvoria {

namespace {

bool IsColorBomb(const HexaCell& cell) {
  return cell.Item && cell.Item->Type() == ItemType::COLOR_BOMB;
}

}  // namespace

// The countdown restarts even when no hint was found or hints are off, so the search runs once per
// hintTime rather than every frame.
void GameBoard::UpdateHintTime() {
  if (Now() - hintStartTime <= hintTime) return;
  ShowHint();
  hintStartTime = Now();
}

void GameBoard::ShowHint() {
  // The hint is looked for whether or not it is shown: the search draws from the board's numbers, so
  // turning hints off leaves every later stone as it would be.
  const std::vector<HexaCell*> cells = GetHintCells();
  if (!PlayOptions::HintsOn()) return;
  for (HexaCell* cell : cells)
    if (cell->IsItemInteractable()) cell->Item->ShakeItem();
}

// Starts at a random cell and wraps round, so hints vary but each cell is tried once; an empty
// result means no candidate had a match. The index runs row by row: with a width of 7, index 16 is
// x 2, y 2. The candidate, the stone to drag, comes last in the list.
std::vector<HexaCell*> GameBoard::GetHintCells() {
  const int count = grid_.Width() * grid_.Height();
  if (count == 0) return {};
  const int start = rand.Range(0, count);
  for (int k = 0; k < count; ++k) {
    const int index = (start + k) % count;
    HexaCell* candidate = grid_.CellAt(index % grid_.Width(), index / grid_.Width());
    if (!candidate || !candidate->IsItemInteractable()) continue;
    std::vector<HexaCell*> cells = GetMatchesCells(*candidate);
    if (cells.empty()) continue;
    cells.push_back(candidate);
    return cells;
  }
  return {};
}

// Finds a target the given stone could be dragged onto, with the same wrapped scan. The target may
// be anywhere on the board, because a stone can be dragged any distance.
std::vector<HexaCell*> GameBoard::GetMatchesCells(HexaCell& cell) {
  const int count = grid_.Width() * grid_.Height();
  const int start = rand.Range(0, count);
  for (int k = 0; k < count; ++k) {
    const int index = (start + k) % count;
    HexaCell* target = grid_.CellAt(index % grid_.Width(), index / grid_.Width());
    if (!target || target == &cell || !target->IsItemInteractable()) continue;
    if (IsColorBomb(cell) && IsColorBomb(*target)) return {target};
    // A colour bomb goes with any number, so only plain stones have to match the target.
    if (target->Item->Number() != cell.Item->Number() && !IsColorBomb(cell)) continue;
    std::vector<HexaCell*> cells = FindAllMergebleCells(*target);
    // The dragged stone leaves its place and can't also be the target's partner. One neighbour
    // must remain to make three stones.
    std::erase(cells, &cell);
    if (cells.empty()) continue;
    cells.push_back(target);
    return cells;
  }
  return {};
}

bool GameBoard::AnyMatchOnGameBoard() {
  for (HexaCell* cell : grid_.Cells())
    if (cell && cell->IsItemInteractable() && AnyMatchWithCell(*cell)) return true;
  return false;
}

// Cell and neighbour form the resting pair; the third stone may lie anywhere, since it is dragged
// in. The cell must hold a stone, which AnyMatchOnGameBoard ensures.
bool GameBoard::AnyMatchWithCell(const HexaCell& cell) const {
  for (const HexaCell* neighbor : grid_.GetAllNeighbors(cell))
    if (neighbor->CanMerge(cell) && FindThirdMatchItem(cell, *neighbor)) return true;
  if (!IsColorBomb(cell)) return false;
  // Two colour bombs always make a move.
  for (const HexaCell* other : grid_.Cells())
    if (other && other != &cell && other->IsItemInteractable() && IsColorBomb(*other)) return true;
  return false;
}

// Reads first.Item unchecked, so first must hold a stone. A colour bomb serves as the third for
// any pair.
bool GameBoard::FindThirdMatchItem(const HexaCell& first, const HexaCell& second) const {
  for (const HexaCell* cell : grid_.Cells()) {
    if (!cell || cell == &first || cell == &second || !cell->IsItemInteractable()) continue;
    if (cell->Item->Number() == first.Item->Number() || IsColorBomb(*cell)) return true;
  }
  return false;
}

// Swaps free stones in random pairs; with an odd count one stays put, so 7 stones make three
// swaps. One reshuffle may still leave no move, so FillGameBoard tests the board again afterwards.
engine::Routine GameBoard::ReshaffleItems() {
  EventManager::OnNoMatches();
  PlaySound(&SoundManager::NoMatches);
  co_await engine::Wait(1.5f);
  std::vector<HexaCell*> cells;
  for (int y = 0; y < grid_.Height(); ++y)
    for (int x = 0; x < grid_.Width(); ++x)
      if (HexaCell* cell = grid_.CellAt(x, y); cell && cell->IsItemInteractable()) cells.push_back(cell);
  PlaySound(&SoundManager::windowSwish);
  PlaySound(&SoundManager::windowSwish);
  // Removes the cell it draws, so no stone is swapped twice.
  const auto take = [&] {
    const auto i = static_cast<std::size_t>(rand.Range(0, static_cast<int>(cells.size())));
    HexaCell* cell = cells[i];
    cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
    return cell;
  };
  while (cells.size() >= 2) {
    HexaCell* first = take();
    HexaCell* second = take();
    ReshafflTwoItems(*first, *second);
  }
  // As long as the swap movement, so the stones have arrived before the caller goes on.
  co_await engine::Wait(baseTime * 2.0f);
}

// Both moves must start before the swap: afterwards each cell would hold the other stone and send
// it to where it already is. The cells have their new contents at once, while the stones are still
// travelling.
void GameBoard::ReshafflTwoItems(HexaCell& first, HexaCell& second) {
  first.Item->MoveToPoint(TransformToGameBoardPosition(second.X, second.Y), baseTime * 2.0f, true);
  second.Item->MoveToPoint(TransformToGameBoardPosition(first.X, first.Y), baseTime * 2.0f, true);
  std::swap(first.Item, second.Item);
}

// With a target of 4, a pair of 8 and a third of 2, all three end up as 4. Numbers change only
// just before returning true, so a false result leaves the board as it was. Colour bombs and other
// special stones are never altered.
bool GameBoard::MakeAMove() {
  // A target with a neighbour to pair with and a third stone to drag, all free: give the pair and the
  // third the target's number.
  for (HexaCell* target : grid_.Cells()) {
    if (!target || !target->IsItemInteractable() || target->Item->Type() != ItemType::SIMPLE) continue;
    for (HexaCell* pair : grid_.GetAllNeighbors(*target)) {
      if (!pair->IsItemInteractable() || pair->Item->Type() != ItemType::SIMPLE) continue;
      for (HexaCell* third : grid_.Cells()) {
        if (!third || third == target || third == pair || !third->IsItemInteractable() ||
            third->Item->Type() != ItemType::SIMPLE)
          continue;
        pair->Item->SetNumber(target->Item->Number());
        third->Item->SetNumber(target->Item->Number());
        return true;
      }
    }
  }
  return false;
}

}  // namespace velvoria

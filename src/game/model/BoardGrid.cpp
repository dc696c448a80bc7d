/*
 * Turns column and row indexes into board positions and neighbour lists. GetAllNeighborsPosition
 * yields six raw positions, GetAllNeighbors passes them through CellAt to drop places that are
 * outside or empty, and GetNeighborsItemHolders filters that result again, so neighbour order
 * survives both steps.
 */
#include "game/model/BoardGrid.h"

#include "game/model/HexaCell.h"

namespace velvoria {

BoardGrid::BoardGrid(int width, int height, float cellWidth, float cellHeight)
    : width_(width),
      height_(height),
      cellWidth_(cellWidth),
      cellHeight_(cellHeight),
      matrix_(height, width, nullptr) {}

engine::Vec2 BoardGrid::TransformToGameBoardPosition(int x, int y) const {
  // Columns interlock, so they advance by three quarters of a width: with 4 x 2 cells, (1, 3) lies
  // at (3, 7), the 7 being 6 plus the odd column's half cell.
  return {cellWidth_ * 0.75f * static_cast<float>(x),
          cellHeight_ * static_cast<float>(y) + cellHeight_ * static_cast<float>(x % 2) * 0.5f};
}

bool BoardGrid::IsCordinateInMatrix(int x, int y) const {
  return x >= 0 && x < width_ && y >= 0 && y < height_;
}

std::array<CellPosition, 6> BoardGrid::GetAllNeighborsPosition(int x, int y) {
  // The relation is mutual: (1, 2) lists (2, 3), and (2, 3), an even column, lists (1, 2).
  const int diagonal = x % 2 == 1 ? y + 1 : y - 1;
  return {{{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}, {x + 1, diagonal}, {x - 1, diagonal}}};
}

float BoardGrid::Bottom() const {
  return -cellHeight_ * 0.5f;
}

float BoardGrid::Top() const {
  // An odd column, where there is one, reaches half a cell higher.
  const float raised = width_ > 1 ? 0.5f : 0.0f;
  return cellHeight_ * (static_cast<float>(height_) - 0.5f + raised);
}

std::vector<HexaCell*> BoardGrid::GetAllNeighbors(const HexaCell& cell) const {
  std::vector<HexaCell*> neighbors;
  neighbors.reserve(6);
  for (const CellPosition& p : GetAllNeighborsPosition(cell.X, cell.Y))
    if (HexaCell* neighbor = CellAt(p.x, p.y)) neighbors.push_back(neighbor);
  return neighbors;
}

std::vector<HexaCell*> BoardGrid::GetNeighborsItemHolders(const HexaCell& cell) const {
  std::vector<HexaCell*> holders;
  holders.reserve(6);
  for (HexaCell* neighbor : GetAllNeighbors(cell))
    if (neighbor->CanHoldItem()) holders.push_back(neighbor);
  return holders;
}

}  // namespace velvoria

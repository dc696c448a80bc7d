// GameBoard geometry: flat-topped hexagons in columns, odd columns half a cell higher, row 0 at the
// bottom and column 0 at the left.

#include "game/board/GameBoard.h"

namespace velvoria {

// The centre of a cell in board space. With a width and height of 1, cell (1,2) lies at (0.75,
// 2.5): the half is the lift of the odd column.
engine::Vec2 GameBoard::TransformToGameBoardPosition(int x, int y) const {
  return {cellWidth * 0.75f * static_cast<float>(x),
          cellHeight * static_cast<float>(y) + cellHeight * static_cast<float>(x % 2) * 0.5f};
}

engine::Vec2 GameBoard::GetCellGlobalPosition(int x, int y) const {
  if (!IsCordinateInMatrix(x, y)) return {0.0f, 0.0f};
  return TransformPoint(TransformToGameBoardPosition(x, y));
}

bool GameBoard::IsCordinateInMatrix(int x, int y) const {
  return x >= 0 && x < matrixWidth && y >= 0 && y < matrixHeight;
}

// Positions aren't checked against the grid, so callers must filter them. The diagonals lie in the
// row above for odd columns and below for even ones: (3,2) gets (4,3) and (2,3).
std::array<CellPosition, 6> GameBoard::GetAllNeighborsPosition(const HexaCell& cell) const {
  const int x = cell.X;
  const int y = cell.Y;
  const int diagonal = x % 2 == 1 ? y + 1 : y - 1;
  return {{{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}, {x + 1, diagonal}, {x - 1, diagonal}}};
}

// Cells at the grid's edge return fewer than six.
std::vector<HexaCell*> GameBoard::GetAllNeighbors(const HexaCell& cell) const {
  std::vector<HexaCell*> neighbors;
  neighbors.reserve(6);
  for (const CellPosition& p : GetAllNeighborsPosition(cell))
    if (HexaCell* neighbor = CellAt(p.x, p.y)) neighbors.push_back(neighbor);
  return neighbors;
}

// A holder may be empty at the moment, so callers still have to test Item.
std::vector<HexaCell*> GameBoard::GetNeighborsItemHolders(const HexaCell& cell) const {
  std::vector<HexaCell*> holders;
  holders.reserve(6);
  for (HexaCell* neighbor : GetAllNeighbors(cell))
    if (neighbor->CanHoldItem()) holders.push_back(neighbor);
  return holders;
}

}  // namespace velvoria

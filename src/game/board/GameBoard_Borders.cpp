// GameBoard borders: a frame piece on every side of a playable cell that faces the outside of the grid,
// a hole (EMPTY) or a generator. Made once at set-up; they never change.

#include "game/board/GameBoard.h"

namespace velvoria {

// Each playable cell frames only its own open sides, so an edge shared with a hole gets one piece
// and an edge between two playable cells gets none. CellAt is dereferenced unchecked, so the grid
// must be filled before this runs.
void GameBoard::CreateBorders() {
  for (int i = 0; i < grid_.Height(); ++i) {
    for (int j = 0; j < grid_.Width(); ++j) {
      HexaCell& cell = *grid_.CellAt(j, i);
      if (cell.Type() == CellType::EMPTY || cell.Type() == CellType::GENERATOR) continue;
      TryAddBorderTop(cell);
      TryAddBorderTopRight(cell);
      TryAddBorderBottomRight(cell);
      TryAddBorderBottom(cell);
      TryAddBorderBottomLeft(cell);
      TryAddBorderTopLeft(cell);
    }
  }
}

// Callers pass positions that may lie off the grid; the null cell found there counts as open.
bool GameBoard::IsSideOpen(int x, int y) const {
  const HexaCell* neighbor = CellAt(x, y);
  return neighbor == nullptr || neighbor->Type() == CellType::EMPTY ||
         neighbor->Type() == CellType::GENERATOR;
}

bool GameBoard::IsBorderTopNeeded(const HexaCell& cell) const {
  return IsSideOpen(cell.X, cell.Y + 1);
}

// Odd columns sit half a cell higher, so the upper right neighbour's row depends on the column:
// from (2,3) it is (3,3), from (3,3) it is (4,4).
bool GameBoard::IsBorderTopRightNeeded(const HexaCell& cell) const {
  return IsSideOpen(cell.X + 1, cell.Y + cell.X % 2);
}

// One row below the upper right neighbour: from (2,3) it is (3,2), from (3,3) it is (4,3).
bool GameBoard::IsBorderBottomRightNeeded(const HexaCell& cell) const {
  return IsSideOpen(cell.X + 1, cell.Y - 1 + cell.X % 2);
}

bool GameBoard::IsBorderBottomNeeded(const HexaCell& cell) const {
  return IsSideOpen(cell.X, cell.Y - 1);
}

bool GameBoard::IsBorderBottomLeftNeeded(const HexaCell& cell) const {
  return IsSideOpen(cell.X - 1, cell.Y - 1 + cell.X % 2);
}

bool GameBoard::IsBorderTopLeftNeeded(const HexaCell& cell) const {
  return IsSideOpen(cell.X - 1, cell.Y + cell.X % 2);
}

// The angle is negated because callers count degrees clockwise from the top side. Without a
// BorderPref the board simply has no frame.
void GameBoard::AddBorder(HexaCell& cell, engine::Vec2 localPosition, float clockwiseDegrees) {
  if (!BorderPref) return;
  engine::Node& border = BorderPref(cell);
  border.SetLocalPosition(localPosition);
  border.SetLocalRotation(-clockwiseDegrees);
}

void GameBoard::TryAddBorderTop(HexaCell& cell) {
  if (IsBorderTopNeeded(cell)) AddBorder(cell, {0.0f, borderCellHeight * 0.5f}, 0.0f);
}

// Neighbouring centres lie 3/4 of a width and half a height apart, so the middle of the shared
// side is half of that: 3/8 of a width across and 1/4 of a height up.
void GameBoard::TryAddBorderTopRight(HexaCell& cell) {
  if (IsBorderTopRightNeeded(cell))
    AddBorder(cell, {borderCellWidth * 3.0f * 0.125f, borderCellHeight * 0.25f}, 60.0f);
}

void GameBoard::TryAddBorderBottomRight(HexaCell& cell) {
  if (IsBorderBottomRightNeeded(cell))
    AddBorder(cell, {borderCellWidth * 3.0f * 0.125f, borderCellHeight * -0.25f}, 120.0f);
}

void GameBoard::TryAddBorderBottom(HexaCell& cell) {
  if (IsBorderBottomNeeded(cell)) AddBorder(cell, {0.0f, borderCellHeight * -0.5f}, 180.0f);
}

void GameBoard::TryAddBorderBottomLeft(HexaCell& cell) {
  if (IsBorderBottomLeftNeeded(cell))
    AddBorder(cell, {-borderCellWidth * 3.0f * 0.125f, borderCellHeight * -0.25f}, 240.0f);
}

void GameBoard::TryAddBorderTopLeft(HexaCell& cell) {
  if (IsBorderTopLeftNeeded(cell))
    AddBorder(cell, {-borderCellWidth * 3.0f * 0.125f, borderCellHeight * 0.25f}, 300.0f);
}

}  // namespace velvoria

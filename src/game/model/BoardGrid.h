#pragma once
// The board's grid as a plain value: its size, the size of one cell and the cells by position. Flat-topped
// hexagons in columns, odd columns half a cell higher, row 0 at the bottom and column 0 at the left.
// Every rule that asks where a cell is or which cells touch it asks this; it needs no world or scene,
// so the geometry is tested on its own.

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "game/model/LevelMask.h"

namespace velvoria {

class HexaCell;

// A grid position: column x, row y.
struct CellPosition {
  int x = 0;
  int y = 0;
  bool operator==(const CellPosition&) const = default;
};

class BoardGrid {
 public:
  BoardGrid() = default;
  // A grid of `width` columns and `height` rows of empty places, cells `cellWidth` x `cellHeight`.
  BoardGrid(int width, int height, float cellWidth, float cellHeight);

  // Size.
  int Width() const { return width_; }
  int Height() const { return height_; }
  float CellWidth() const { return cellWidth_; }
  float CellHeight() const { return cellHeight_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // Geometry: the centre of a cell in board space, and whether a position lies in the grid.
  engine::Vec2 TransformToGameBoardPosition(int x, int y) const;
  bool IsCordinateInMatrix(int x, int y) const;
  // The six neighbours of (x, y) in their fixed order: left, right, below, above, then the diagonal row
  // on the right and on the left (the row above for odd columns, below for even ones). Positions outside
  // the grid are included.
  static std::array<CellPosition, 6> GetAllNeighborsPosition(int x, int y);
  // The lowest point of the grid's cells and the highest, in board space.
  float Bottom() const;
  float Top() const;

  // Cells: the cell at (x, y), null outside the grid or where none was placed; every place, row 0 first.
  HexaCell* CellAt(int x, int y) const { return IsCordinateInMatrix(x, y) ? matrix_(y, x) : nullptr; }
  void Place(int x, int y, HexaCell& cell) { matrix_(y, x) = &cell; }
  const std::vector<HexaCell*>& Cells() const { return matrix_.Cells(); }
  // The neighbours of a cell that lie in the grid, in neighbour order; and of those, the item holders.
  std::vector<HexaCell*> GetAllNeighbors(const HexaCell& cell) const;
  std::vector<HexaCell*> GetNeighborsItemHolders(const HexaCell& cell) const;

 private:
  int width_ = 0;
  int height_ = 0;
  float cellWidth_ = 0.0f;
  float cellHeight_ = 0.0f;
  LevelMask<HexaCell*> matrix_;
};

}  // namespace velvoria

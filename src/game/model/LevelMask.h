#pragma once
// A rectangular grid of per-cell records indexed [row, column], row 0 at the bottom of the board.
// LevelInfo keeps its CellsMask and ItemsMask in it; its size is the size the level file gave.

#include <cstddef>
#include <vector>

namespace velvoria {

template <typename T>
class LevelMask {
 public:
  LevelMask() = default;
  LevelMask(int rows, int columns, const T& fill = T{})
      : rows_(rows > 0 && columns > 0 ? rows : 0),
        columns_(rows > 0 && columns > 0 ? columns : 0),
        cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), fill) {}

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  bool Empty() const { return cells_.empty(); }
  bool Contains(int row, int column) const {
    return row >= 0 && row < rows_ && column >= 0 && column < columns_;
  }

  // Element access; the position must lie inside the grid.
  T& operator()(int row, int column) { return cells_[Index(row, column)]; }
  const T& operator()(int row, int column) const { return cells_[Index(row, column)]; }

  // All elements in row-major order (row 0 first), as the level file stores them.
  const std::vector<T>& Cells() const { return cells_; }
  std::vector<T>& Cells() { return cells_; }

  bool operator==(const LevelMask&) const = default;

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }

  int rows_ = 0;
  int columns_ = 0;
  std::vector<T> cells_;
};

}  // namespace velvoria

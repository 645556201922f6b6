#pragma once
// The background grid of Poisson disc sampling: cells small enough to hold one point each.
// Each cell keeps the point it holds itself, its x and its y in two separate arrays, and an
// empty cell keeps a point infinitely far away, so a candidate's test reads whole rows of
// cells four or eight at a time and has no branch per cell. Empty border cells round the
// region (two on each side, six on the right for the wide reads: eight cells from two left
// of the candidate's reach five right of it) let every test read its whole block wherever
// the candidate lies.
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/math/Types.h"

class PoissonDiscGrid final {
public:
  static constexpr int kBorder = 2;
  static constexpr int kRightBorder = 6;

  PoissonDiscGrid(int columns, int rows)
      : columns_(columns), rows_(rows), stride_(static_cast<std::size_t>(columns + kBorder + kRightBorder)) {
    const std::size_t cells = stride_ * static_cast<std::size_t>(rows + 2 * kBorder);
    xs_.assign(cells, std::numeric_limits<float>::infinity());
    ys_.assign(cells, std::numeric_limits<float>::infinity());
  }

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // The distance in the arrays from a cell to the one above it.
  std::size_t stride() const { return stride_; }
  // Where a cell of the region (or of its border) is in the arrays.
  std::size_t index(int column, int row) const {
    return static_cast<std::size_t>(row + kBorder) * stride_ + static_cast<std::size_t>(column + kBorder);
  }
  const float* xs() const { return xs_.data(); }
  const float* ys() const { return ys_.data(); }
  // A point into the cell at `at` (an index()).
  void put(std::size_t at, engine::Vec2 point) {
    xs_[at] = point.x;
    ys_[at] = point.y;
  }

private:
  int columns_;
  int rows_;
  std::size_t stride_;
  std::vector<float> xs_;
  std::vector<float> ys_;
};

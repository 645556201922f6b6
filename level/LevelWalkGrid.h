#pragma once
// Where a round body of a given radius fits on a level's floor, as a grid of small
// square cells: a cell is free when its centre is on the floor and the body standing
// there touches no wall. Walks go from a free cell to its four neighbours, so a body
// never squeezes between two walls diagonally.
//
//   LevelWalkGrid grid(level, 0.35f);
//   std::vector<std::uint8_t> seen = grid.reachableFrom(level.ghostStart);
//   bool home = grid.anyReached(seen, [&](engine::Vec2 p) { return bed.signedDistance(p) < 0.35f; });
//   // or, asking only the cells near the bed: bed.bounds(0.35f + grid.cellSize(), low, high);
//   home = grid.anyReachedWithin(seen, low, high, [&](engine::Vec2 p) { return bed.signedDistance(p) < 0.35f; });
//
// The cells are 0.1 units wide on floors up to 40 units; larger floors get larger cells
// so that a grid never holds more than 400 by 400 cells.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Types.h"
#include "level/Footprint.h"
#include "level/LevelPlan.h"

class LevelWalkGrid {
public:
  LevelWalkGrid(const LevelPlan& level, float bodyRadius);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  float cellSize() const { return cell_; }
  engine::Vec2 cellCenter(int column, int row) const;
  // The cell under a point; false when the point is off the grid.
  bool cellAt(engine::Vec2 p, int& column, int& row) const;
  bool isFree(int column, int row) const { return free_[index(column, row)] != 0; }
  bool isFree(engine::Vec2 p) const;
  // The free cell under `p`, or a free cell next to it; false when there is none.
  bool freeCellNear(engine::Vec2 p, int& column, int& row) const;

  // Every cell a walk from `from` reaches, indexed row by row; all false when no free
  // cell is at or next to `from`.
  std::vector<std::uint8_t> reachableFrom(engine::Vec2 from) const;

  template <class Goal>
  bool anyReached(const std::vector<std::uint8_t>& reached, Goal goal) const {
    return anyReachedIn(allCells(), reached, goal);
  }
  // The same for a goal that can only hold at points within [low, high]: only the cells
  // there are asked, not the whole floor's.
  template <class Goal>
  bool anyReachedWithin(const std::vector<std::uint8_t>& reached, engine::Vec2 low, engine::Vec2 high, Goal goal) const {
    return anyReachedIn(cellsOver(low, high), reached, goal);
  }
  // Whether the walk reached `p` (its cell or a free cell next to it).
  bool reached(const std::vector<std::uint8_t>& reached, engine::Vec2 p) const;

private:
  std::size_t index(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
  }
  // The cells from column c0 to c1 and from row r0 to r1, both ends included.
  struct CellBox {
    int c0;
    int c1;
    int r0;
    int r1;
  };
  CellBox allCells() const { return {0, columns_ - 1, 0, rows_ - 1}; }
  // The cells under the box from `low` to `high`, kept on the grid.
  CellBox cellsOver(engine::Vec2 low, engine::Vec2 high) const;
  // Whether `test(column, row)` holds for a cell of `box`: the cells are asked row by row,
  // and the first that holds ends the walk.
  template <class Test>
  bool anyCell(const CellBox& box, Test test) const {
    for (int r = box.r0; r <= box.r1; ++r)
      for (int c = box.c0; c <= box.c1; ++c)
        if (test(c, r)) return true;
    return false;
  }
  template <class Goal>
  bool anyReachedIn(const CellBox& box, const std::vector<std::uint8_t>& reached, Goal& goal) const {
    return anyCell(box, [&](int c, int r) { return reached[index(c, r)] != 0 && goal(cellCenter(c, r)); });
  }
  // Every cell of `box`, row by row.
  template <class Visit>
  void forEachCell(const CellBox& box, Visit visit) const {
    anyCell(box, [&](int c, int r) {
      visit(c, r);
      return false;
    });
  }
  void blockAround(const Footprint& wall, float radius);

  engine::Vec2 origin_{0.0f};  // the floor's corner at low x and low z
  float cell_ = 0.1f;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::uint8_t> free_;
};

#include "level/LevelWalkGrid.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {
constexpr float kFineCell = 0.1f;
constexpr int kMostCells = 400;

// A cell index along one axis, kept within [lo, hi] whatever the input (NaN included).
int clampedCell(float v, int lo, int hi) {
  if (!(v >= static_cast<float>(lo))) return lo;
  if (!(v <= static_cast<float>(hi))) return hi;
  return static_cast<int>(v);
}

int cellCount(float length, float cell) {
  const float n = std::ceil(length / cell);
  if (!(n >= 1.0f)) return 1;  // also catches a NaN
  return static_cast<int>(std::min(n, static_cast<float>(kMostCells)));
}
}  // namespace

LevelWalkGrid::LevelWalkGrid(const LevelPlan& level, float bodyRadius) {
  const Vec2 size = level.floorSize;
  cell_ = std::max(kFineCell, std::max(size.x, size.y) / static_cast<float>(kMostCells));
  columns_ = cellCount(size.x, cell_);
  rows_ = cellCount(size.y, cell_);
  origin_ = -size * 0.5f;
  free_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
  // A cell's centre is on the floor when its column's x and its row's z are: each is
  // worked out once, not once a cell.
  const Vec2 half = size * 0.5f;
  std::vector<std::uint8_t> columnOnFloor(static_cast<std::size_t>(columns_));
  for (int c = 0; c < columns_; ++c) columnOnFloor[static_cast<std::size_t>(c)] = std::fabs(cellCenter(c, 0).x) <= half.x ? 1 : 0;
  for (int r = 0; r < rows_; ++r) {
    if (!(std::fabs(cellCenter(0, r).y) <= half.y)) continue;
    std::copy(columnOnFloor.begin(), columnOnFloor.end(), free_.begin() + static_cast<std::ptrdiff_t>(index(0, r)));
  }
  for (const WallPlan& wall : level.walls)
    blockAround(Footprint(wall.center, Vec2(wall.size.x, wall.size.z) * 0.5f, wall.yaw), bodyRadius);
}

void LevelWalkGrid::blockAround(const Footprint& wall, float radius) {
  // Only the cells near the wall can be blocked by it.
  Vec2 low;
  Vec2 high;
  wall.bounds(radius + cell_, low, high);
  forEachCell(cellsOver(low, high), [&](int c, int r) {
    if (wall.signedDistance(cellCenter(c, r)) < radius) free_[index(c, r)] = 0;
  });
}

LevelWalkGrid::CellBox LevelWalkGrid::cellsOver(Vec2 low, Vec2 high) const {
  const auto column = [&](float x) { return clampedCell(std::floor((x - origin_.x) / cell_), 0, columns_ - 1); };
  const auto row = [&](float z) { return clampedCell(std::floor((z - origin_.y) / cell_), 0, rows_ - 1); };
  return {column(low.x), column(high.x), row(low.y), row(high.y)};
}

Vec2 LevelWalkGrid::cellCenter(int column, int row) const {
  return origin_ + Vec2((static_cast<float>(column) + 0.5f) * cell_, (static_cast<float>(row) + 0.5f) * cell_);
}

bool LevelWalkGrid::cellAt(Vec2 p, int& column, int& row) const {
  const float c = std::floor((p.x - origin_.x) / cell_);
  const float r = std::floor((p.y - origin_.y) / cell_);
  if (!(c >= 0.0f && r >= 0.0f && c < static_cast<float>(columns_) && r < static_cast<float>(rows_))) return false;
  column = static_cast<int>(c);
  row = static_cast<int>(r);
  return true;
}

bool LevelWalkGrid::isFree(Vec2 p) const {
  int c = 0;
  int r = 0;
  return cellAt(p, c, r) && isFree(c, r);
}

bool LevelWalkGrid::freeCellNear(Vec2 p, int& column, int& row) const {
  int c = 0;
  int r = 0;
  if (!cellAt(p, c, r)) return false;
  // The point may sit where the body fits although its cell's centre is a hair too close
  // to a wall; a free neighbour then stands for it.
  for (int ring = 0; ring <= 1; ++ring)
    for (int dr = -ring; dr <= ring; ++dr)
      for (int dc = -ring; dc <= ring; ++dc) {
        const int nc = c + dc;
        const int nr = r + dr;
        if (nc < 0 || nr < 0 || nc >= columns_ || nr >= rows_ || !isFree(nc, nr)) continue;
        column = nc;
        row = nr;
        return true;
      }
  return false;
}

std::vector<std::uint8_t> LevelWalkGrid::reachableFrom(Vec2 from) const {
  std::vector<std::uint8_t> seen(free_.size(), 0);
  int c = 0;
  int r = 0;
  if (!freeCellNear(from, c, r)) return seen;
  // The walk goes over runs of free cells along the rows, not cell by cell (a floor of
  // 40 x 40 has 160000 cells and a few thousand runs): two runs of neighbouring rows join
  // where their columns overlap, which is where a step up or down goes from one to the
  // other. The cells of the runs reached are the cells a walk from cell to cell reaches.
  struct Run {
    std::size_t begin;  // the first cell's index
    std::size_t end;    // one past the last
  };
  const std::size_t columns = static_cast<std::size_t>(columns_);
  const std::size_t rows = static_cast<std::size_t>(rows_);
  const std::uint8_t* const cells = free_.data();
  std::vector<Run> runs;
  std::vector<std::size_t> rowRuns(rows + 1);  // the runs of row z: [rowRuns[z], rowRuns[z + 1])
  for (std::size_t z = 0; z < rows; ++z) {
    rowRuns[z] = runs.size();
    const std::size_t rowEnd = (z + 1) * columns;
    for (std::size_t k = z * columns; k < rowEnd;) {
      while (k < rowEnd && cells[k] == 0) ++k;
      if (k == rowEnd) break;
      const std::size_t begin = k;
      while (k < rowEnd && cells[k] != 0) ++k;
      runs.push_back({begin, k});
    }
  }
  rowRuns[rows] = runs.size();
  // The run of row z that holds cell i (which is free), or the first that ends after i.
  const auto runAt = [&](std::size_t z, std::size_t i) {
    const auto first = runs.begin() + static_cast<std::ptrdiff_t>(rowRuns[z]);
    const auto last = runs.begin() + static_cast<std::ptrdiff_t>(rowRuns[z + 1]);
    return static_cast<std::size_t>(std::partition_point(first, last, [&](const Run& run) { return run.end <= i; }) - runs.begin());
  };
  std::vector<std::uint8_t> runReached(runs.size(), 0);
  const std::size_t startRun = runAt(static_cast<std::size_t>(r), index(c, r));
  std::vector<std::size_t> open{startRun};
  runReached[startRun] = 1;
  while (!open.empty()) {
    const Run run = runs[open.back()];
    open.pop_back();
    std::fill(seen.begin() + static_cast<std::ptrdiff_t>(run.begin), seen.begin() + static_cast<std::ptrdiff_t>(run.end),
              std::uint8_t{1});
    const std::size_t z = run.begin / columns;
    const auto joinRow = [&](std::size_t other) {
      // The same columns in the other row: cells begin + shift to end + shift.
      const std::size_t first = other * columns + (run.begin - z * columns);
      const std::size_t end = first + (run.end - run.begin);
      for (std::size_t k = runAt(other, first); k < rowRuns[other + 1] && runs[k].begin < end; ++k) {
        if (runReached[k] != 0) continue;
        runReached[k] = 1;
        open.push_back(k);
      }
    };
    if (z + 1 < rows) joinRow(z + 1);
    if (z > 0) joinRow(z - 1);
  }
  return seen;
}

bool LevelWalkGrid::reached(const std::vector<std::uint8_t>& seen, Vec2 p) const {
  int c = 0;
  int r = 0;
  return freeCellNear(p, c, r) && seen[index(c, r)] != 0;
}

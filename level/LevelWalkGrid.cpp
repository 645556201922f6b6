#include "level/LevelWalkGrid.h"

#include <algorithm>
#include <cmath>
#include <deque>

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
  free_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), false);
  const Vec2 half = size * 0.5f;
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c) {
      const Vec2 p = cellCenter(c, r);
      free_[index(c, r)] = std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y;
    }
  for (const WallPlan& wall : level.walls)
    blockAround(Footprint(wall.center, Vec2(wall.size.x, wall.size.z) * 0.5f, wall.yaw), bodyRadius);
}

void LevelWalkGrid::blockAround(const Footprint& wall, float radius) {
  // Only the cells near the wall can be blocked by it.
  Vec2 low;
  Vec2 high;
  wall.bounds(radius + cell_, low, high);
  const auto column = [&](float x) { return clampedCell(std::floor((x - origin_.x) / cell_), 0, columns_ - 1); };
  const auto row = [&](float z) { return clampedCell(std::floor((z - origin_.y) / cell_), 0, rows_ - 1); };
  const int c0 = column(low.x);
  const int c1 = column(high.x);
  const int r0 = row(low.y);
  const int r1 = row(high.y);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      if (wall.signedDistance(cellCenter(c, r)) < radius) free_[index(c, r)] = false;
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

std::vector<bool> LevelWalkGrid::reachableFrom(Vec2 from) const {
  std::vector<bool> seen(free_.size(), false);
  int c = 0;
  int r = 0;
  if (!freeCellNear(from, c, r)) return seen;
  std::deque<std::pair<int, int>> open{{c, r}};
  seen[index(c, r)] = true;
  while (!open.empty()) {
    const auto [x, z] = open.front();
    open.pop_front();
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : steps) {
      const int nx = x + s[0];
      const int nz = z + s[1];
      if (nx < 0 || nz < 0 || nx >= columns_ || nz >= rows_) continue;
      const std::size_t i = index(nx, nz);
      if (seen[i] || !free_[i]) continue;
      seen[i] = true;
      open.emplace_back(nx, nz);
    }
  }
  return seen;
}

bool LevelWalkGrid::reached(const std::vector<bool>& seen, Vec2 p) const {
  int c = 0;
  int r = 0;
  return freeCellNear(p, c, r) && seen[index(c, r)];
}

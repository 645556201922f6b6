/*
 * Lays square cells over the floor, marks which are free and which count as the goal, then
 * measures walking distances outward from the goal. Cells are numbered row by row, and -1 stands
 * for a place off the grid, which the free and goal tests answer with false. The tables are filled
 * once in the constructor and do not follow later changes to the walls.
 */
#include "bot/FloorGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

using engine::Vec2;

FloorGrid::FloorGrid(const WallBox& floor, const std::vector<WallBox>& walls, const WallBox& goal, float cellSize,
                     float ghostRadius, float wallDistance, float goalReach, float touchReach)
    : cell_(cellSize > 0.01f ? cellSize : 0.25f) {
  // The grid covers the floor's bounding box; cells outside the floor itself (a turned
  // floor) are not free.
  const Vec2 lo = floor.center() - floor.boundsHalfExtents();
  const Vec2 hi = floor.center() + floor.boundsHalfExtents();
  // Rounded up so that the far edge is covered: 10.1 units in cells of 0.25 need 41 columns.
  nx_ = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / cell_)));
  nz_ = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / cell_)));
  origin_ = lo + Vec2(cell_ * 0.5f);
  const auto n = static_cast<std::size_t>(nx_ * nz_);
  free_.assign(n, 0);
  goal_.assign(n, 0);
  for (int i = 0; i < cellCount(); ++i) {
    const Vec2 p = center(i);
    // The negative margin shrinks the floor, the positive one below grows the walls.
    bool ok = floor.contains(p, -ghostRadius);
    for (const WallBox& w : walls)
      if (ok && w.contains(p, wallDistance)) ok = false;
    free_[static_cast<std::size_t>(i)] = ok ? 1 : 0;
    // The nearer reach is tested first so that 2 wins over 1; a cell that is not free gets 0 even
    // beside the bed.
    goal_[static_cast<std::size_t>(i)] = !ok ? 0 : (goal.contains(p, goalReach) ? 2 : (goal.contains(p, touchReach) ? 1 : 0));
  }
  // Needs the finished free and goal tables, so it comes last.
  computeDistances();
}

Vec2 FloorGrid::center(int c) const {
  return origin_ + Vec2(static_cast<float>(column(c)) * cell_, static_cast<float>(row(c)) * cell_);
}

int FloorGrid::cellAt(Vec2 p) const {
  const Vec2 q = (p - origin_) / cell_;
  // The origin is a cell's centre, so rounding to the nearest whole number picks the cell around
  // the point.
  return cell(static_cast<int>(std::lround(q.x)), static_cast<int>(std::lround(q.y)));
}

int FloorGrid::nearestFree(Vec2 p) const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < cellCount(); ++i) {
    if (!free(i)) continue;
    const float d = glm::distance(center(i), p);
    // The strict comparison gives a tie to the lowest cell number.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

bool FloorGrid::canStep(int from, int dx, int dz) const {
  const int x = column(from);
  const int z = row(from);
  // A neighbour off the grid comes back as -1, which is not free, so the edges need no test of
  // their own. The cell stepped from is not checked.
  if (!free(cell(x + dx, z + dz))) return false;
  if (dx != 0 && dz != 0) return free(cell(x + dx, z)) && free(cell(x, z + dz));
  return true;
}

void FloorGrid::computeDistances() {
  distance_.assign(static_cast<std::size_t>(cellCount()), std::numeric_limits<float>::infinity());
  using Item = std::pair<float, int>;
  // Dijkstra's search started from the goal cells together. It may run backwards because a step is
  // allowed in both directions alike. The greater comparison brings the smallest distance to the
  // top.
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  for (int i = 0; i < cellCount(); ++i)
    if (goal(i)) {
      distance_[static_cast<std::size_t>(i)] = 0.0f;
      open.push({0.0f, i});
    }
  const float diagonal = cell_ * std::sqrt(2.0f);
  while (!open.empty()) {
    const auto [d, c] = open.top();
    open.pop();
    // A cell is queued again when a shorter way is found; the older, longer entry is dropped here.
    if (d > distance_[static_cast<std::size_t>(c)]) continue;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dz == 0) || !canStep(c, dx, dz)) continue;
        const int next = cell(column(c) + dx, row(c) + dz);
        const float nd = d + (dx != 0 && dz != 0 ? diagonal : cell_);
        if (nd < distance_[static_cast<std::size_t>(next)]) {
          distance_[static_cast<std::size_t>(next)] = nd;
          open.push({nd, next});
        }
      }
  }
}

// The walk grid's fill against the plainest walk there is, from cell to cell, on floors of
// many small walls at every turn: the cells it reaches are the same, row edges, runs that
// split and join, and cut-off pockets included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "level/LevelWalkGrid.h"

namespace {

std::vector<std::uint8_t> walkCellByCell(const LevelWalkGrid& grid, int c, int r) {
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(grid.columns() * grid.rows()), 0);
  const auto at = [&](int x, int z) { return static_cast<std::size_t>(z * grid.columns() + x); };
  std::vector<std::pair<int, int>> open{{c, r}};
  seen[at(c, r)] = 1;
  while (!open.empty()) {
    const auto [x, z] = open.back();
    open.pop_back();
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : steps) {
      const int nx = x + s[0];
      const int nz = z + s[1];
      if (nx < 0 || nz < 0 || nx >= grid.columns() || nz >= grid.rows() || seen[at(nx, nz)] != 0 || !grid.isFree(nx, nz))
        continue;
      seen[at(nx, nz)] = 1;
      open.emplace_back(nx, nz);
    }
  }
  return seen;
}

TEST(LevelWalkGrid, ReachesTheCellsAWalkFromCellToCellReaches) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int trial = 0; trial < 40; ++trial) {
    LevelPlan level;
    level.floorSize = {4.0f + 8.0f * unit(random), 4.0f + 8.0f * unit(random)};
    const int walls = 5 + trial * 2;
    for (int i = 0; i < walls; ++i) {
      WallPlan w;
      w.center = {(unit(random) - 0.5f) * level.floorSize.x, (unit(random) - 0.5f) * level.floorSize.y};
      w.size = {0.1f + 2.0f * unit(random), 1.5f, 0.1f + 0.6f * unit(random)};
      w.yaw = 360.0f * unit(random);
      level.walls.push_back(w);
    }
    const LevelWalkGrid grid(level, 0.35f);
    const engine::Vec2 from{(unit(random) - 0.5f) * level.floorSize.x, (unit(random) - 0.5f) * level.floorSize.y};
    int c = 0;
    int r = 0;
    const std::vector<std::uint8_t> reached = grid.reachableFrom(from);
    if (!grid.freeCellNear(from, c, r)) {
      EXPECT_EQ(std::count(reached.begin(), reached.end(), 1), 0) << "trial " << trial;
      continue;
    }
    EXPECT_EQ(reached, walkCellByCell(grid, c, r)) << "trial " << trial;
  }
}

}  // namespace

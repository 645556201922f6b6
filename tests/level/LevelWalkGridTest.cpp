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

TEST(LevelWalkGrid, AGoalAskedWithinABoxHoldsWhereItHoldsOnTheWholeFloor) {
  // Boxes over the floor, over its corners, beyond it, and smaller than a cell: the cells
  // asked are every cell whose centre lies in the box, wherever the box is.
  LevelPlan level;
  level.floorSize = {6.0f, 4.0f};
  WallPlan wall;
  wall.center = {0.0f, 0.0f};
  wall.size = {0.2f, 1.5f, 4.0f};  // from edge to edge: the floor's two halves are apart
  level.walls.push_back(wall);
  const LevelWalkGrid grid(level, 0.35f);
  const std::vector<std::uint8_t> left = grid.reachableFrom({-2.0f, 0.0f});
  const struct {
    engine::Vec2 low;
    engine::Vec2 high;
    bool reached;
  } boxes[] = {
      {{-2.0f, -1.0f}, {-1.0f, 1.0f}, true},     // on the left half
      {{1.0f, -1.0f}, {2.0f, 1.0f}, false},      // on the right half, not reached
      {{-9.0f, -9.0f}, {-2.9f, -1.9f}, true},    // over the low corner, mostly off the floor
      {{2.9f, 1.9f}, {9.0f, 9.0f}, false},       // over the high corner
      {{-9.0f, -9.0f}, {9.0f, 9.0f}, true},      // the whole floor and more
      {{-20.0f, -1.0f}, {-10.0f, 1.0f}, false},  // beside the floor: no cell's centre in it
      {{-1.051f, 0.449f}, {-1.049f, 0.451f}, true},  // around one cell's centre
      {{-1.04f, 0.46f}, {-0.96f, 0.54f}, false},     // between cell centres
  };
  for (const auto& box : boxes) {
    const auto inBox = [&](engine::Vec2 p) {
      return p.x >= box.low.x && p.x <= box.high.x && p.y >= box.low.y && p.y <= box.high.y;
    };
    const bool within = grid.anyReachedWithin(left, box.low, box.high, inBox);
    EXPECT_EQ(within, grid.anyReached(left, inBox)) << box.low.x << ", " << box.low.y;
    EXPECT_EQ(within, box.reached) << box.low.x << ", " << box.low.y;
  }
}

}  // namespace

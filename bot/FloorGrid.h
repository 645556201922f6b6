#pragma once
// The floor as a grid of square cells for the autoplayer's search: which cells the ghost
// fits in (on the floor by its radius, its centre a set distance from every wall), which
// count as reaching the
// bed, and how far each cell is from the bed by the shortest way round the walls (the
// search's estimate).
#include <cstdint>
#include <vector>

#include "bot/WallBox.h"
#include "engine/math/Types.h"

class FloorGrid {
public:
  // `floor`: the walkable rectangle; `goal`: the bed's trigger. A cell whose centre is
  // within `goalReach` of it is on the bed beyond doubt; one within `touchReach` may
  // already touch it.
  FloorGrid(const WallBox& floor, const std::vector<WallBox>& walls, const WallBox& goal, float cellSize, float ghostRadius,
            float wallDistance, float goalReach, float touchReach);

  int cellCount() const { return nx_ * nz_; }
  int width() const { return nx_; }
  int depth() const { return nz_; }
  float cellSize() const { return cell_; }
  engine::Vec2 center(int cell) const;
  int cellAt(engine::Vec2 p) const;  // -1 off the grid
  int cell(int ix, int iz) const { return ix < 0 || iz < 0 || ix >= nx_ || iz >= nz_ ? -1 : iz * nx_ + ix; }
  int column(int cell) const { return cell % nx_; }
  int row(int cell) const { return cell / nx_; }
  bool free(int cell) const { return cell >= 0 && free_[static_cast<std::size_t>(cell)] != 0; }
  bool goal(int cell) const { return cell >= 0 && goal_[static_cast<std::size_t>(cell)] == 2; }
  bool touchesGoal(int cell) const { return cell >= 0 && goal_[static_cast<std::size_t>(cell)] != 0; }
  // The free cell nearest to `p`, or -1 when there is none.
  int nearestFree(engine::Vec2 p) const;
  // Walking distance to the nearest goal cell; infinity when the walls cut it off.
  float distanceToGoal(int cell) const { return distance_[static_cast<std::size_t>(cell)]; }
  // A step between neighbouring cells: both free, and a diagonal step only where both
  // cells beside it are free, so that no corner is cut.
  bool canStep(int from, int dx, int dz) const;

private:
  void computeDistances();

  engine::Vec2 origin_{0.0f};  // centre of cell (0, 0)
  float cell_ = 0.25f;
  int nx_ = 0;
  int nz_ = 0;
  std::vector<std::uint8_t> free_;
  std::vector<std::uint8_t> goal_;  // 0 clear of the bed, 1 may touch it, 2 on it
  std::vector<float> distance_;
};

#pragma once
// Scatters points over a rectangle so that no two are closer than a radius and the gaps
// between them are filled evenly: the active-list method with a background grid whose
// cells are small enough to hold one point each, so a candidate is compared with the
// points of at most 25 cells.
//
//   Random::seed(hashOf(levelName));                        // the same seed, the same set
//   std::vector<Vec2> spots = PoissonDiscSampling::GeneratePoints(0.7f, {10, 16});
//
// The region is [0, size.x) x [0, size.y). Growth starts from the region's centre, which
// is not itself a point of the result; points come in the order they were accepted. Every
// draw comes from the engine's shared generator.
#include <vector>

#include "engine/math/Types.h"

class PoissonDiscSampling final {
public:
  PoissonDiscSampling() = delete;

  // Grids larger than this many cells (a radius tiny for its region) are refused.
  static constexpr long long kMaxGridCells = 1LL << 24;

  // Tries `numSamplesBeforeRejection` candidates around an active point before retiring it
  // (0 or fewer: nothing is tried and the result is empty). A radius that is not a positive
  // finite number, a region that is not finite and positive, or one that needs more than
  // kMaxGridCells cells gives an empty list and an error line.
  static std::vector<engine::Vec2> GeneratePoints(float radius, engine::Vec2 sampleRegionSize,
                                                  int numSamplesBeforeRejection = 30);

private:
  // The background grid. Each cell keeps the point it holds itself rather than the point's
  // number in the result, and an empty cell keeps a point infinitely far away, so a
  // candidate's test reads one array and has no branch per cell; a border of two empty
  // cells round the region lets every test read a whole 5 by 5 block.
  struct Grid {
    static constexpr int kBorder = 2;
    int columns = 0;  // of the region, borders not counted
    int rows = 0;
    int stride = 0;
    std::vector<engine::Vec2> cells;

    Grid(int regionColumns, int regionRows);
    engine::Vec2& at(int column, int row) {
      return cells[static_cast<std::size_t>(row + kBorder) * static_cast<std::size_t>(stride) +
                   static_cast<std::size_t>(column + kBorder)];
    }
    const engine::Vec2* rowStart(int column, int row) const {
      return &cells[static_cast<std::size_t>(row + kBorder) * static_cast<std::size_t>(stride) +
                    static_cast<std::size_t>(column + kBorder)];
    }
  };

  static bool IsValid(engine::Vec2 candidate, engine::Vec2 sampleRegionSize, float cellSize, float radius,
                      const Grid& grid);
  // The cell a point in the region falls in; a point so near the upper edge that the
  // division rounds up to the count is kept in the last column or row.
  static int CellOf(float coordinate, float cellSize, int count);
};

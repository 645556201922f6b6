#pragma once
// Scatters points over a rectangle so that no two are closer than a radius and the gaps
// between them are filled evenly: the active-list method with a background grid whose
// cells are small enough to hold one point each, so a candidate is compared with the
// points of at most 25 cells.
//
//   engine::ScopedRandomSeed seeded(hashOf(levelName));     // the same seed, the same set
//   std::vector<Vec2> spots = PoissonDiscSampling::GeneratePoints(0.7f, {10, 16});
//
// The region is [0, size.x) x [0, size.y). Growth starts from the region's centre, which
// is not itself a point of the result; points come in the order they were accepted. Every
// draw comes from the engine's shared generator, and the sine and cosine are computed here
// in plain float arithmetic, so a seed gives the same points on every platform.
#include <cstddef>
#include <vector>

#include "engine/math/Types.h"

class PoissonDiscGrid;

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

  // Candidates are drawn and tested eight at a time where the processor has 256-bit vectors
  // (asked when the program runs) and four at a time elsewhere, the browser included: the
  // points are the same either way. Eight where the processor has no such vectors is four.
  enum class Lanes { Four, Eight };
  static bool HasEightLanes();
  static std::vector<engine::Vec2> GeneratePoints(float radius, engine::Vec2 sampleRegionSize,
                                                  int numSamplesBeforeRejection, Lanes lanes);

  // The sine and cosine of an angle in [0, 2 pi], within a few units in the last place,
  // the same bits on every platform (the C libraries' differ in their last bits, which could
  // move a point across another's radius and so change a level's look between platforms).
  static engine::Vec2 SinCos(float angle);

private:
  // Whether a candidate inside the region is at least the radius from every point: `cell`
  // is where its cell is in the grid.
  template <int width>
  static bool IsValid(engine::Vec2 candidate, std::size_t cell, float radiusSquared, const PoissonDiscGrid& grid);

  // The growth from the region's centre over an empty grid, `width` candidates at a time.
  template <int width>
  static void scatter(float radius, engine::Vec2 size, int tries, PoissonDiscGrid& grid,
                      std::vector<engine::Vec2>& points);
  static void scatterEightWide(float radius, engine::Vec2 size, int tries, PoissonDiscGrid& grid,
                               std::vector<engine::Vec2>& points);
};

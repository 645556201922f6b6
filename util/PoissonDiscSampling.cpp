#include "util/PoissonDiscSampling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/NumberText.h"
#include "engine/random/Random.h"

using engine::Vec2;

namespace {
constexpr float kSqrt2 = 1.4142135f;
constexpr float kPi = 3.1415927f;

bool positiveFinite(float v) { return std::isfinite(v) && v > 0.0f; }

// Sine and cosine of an angle in [0, 2 pi], within about 2 units in the last place, by plain
// float arithmetic: the same bits on every platform (the C libraries' sinf differ in their
// last bits, which could move a point across another's radius and change a level's look
// between the window and the browser).
Vec2 sinCos(float angle) {
  // The quarter turn nearest the angle, taken off in two parts so that little is lost.
  const float quarter = std::nearbyint(angle * 0.63661977f);
  const float r = (angle - quarter * 1.5703125f) - quarter * 4.8382679e-4f;
  const float z = r * r;
  const float s = r + r * z * (-1.6666654611e-1f + z * (8.3321608736e-3f + z * -1.9515295891e-4f));
  const float c = 1.0f - 0.5f * z + z * z * (4.166664568298827e-2f + z * (-1.388731625493765e-3f + z * 2.443315711809948e-5f));
  switch (static_cast<int>(quarter) & 3) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
  }
}
}  // namespace

PoissonDiscSampling::Grid::Grid(int regionColumns, int regionRows)
    : columns(regionColumns), rows(regionRows), stride(regionColumns + 2 * kBorder) {
  const float far = std::numeric_limits<float>::infinity();
  cells.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(regionRows + 2 * kBorder), Vec2(far, far));
}

int PoissonDiscSampling::CellOf(float coordinate, float cellSize, int count) {
  return std::min(static_cast<int>(coordinate / cellSize), count - 1);
}

std::vector<Vec2> PoissonDiscSampling::GeneratePoints(float radius, Vec2 sampleRegionSize,
                                                      int numSamplesBeforeRejection) {
  std::vector<Vec2> points;
  if (!positiveFinite(radius)) {
    engine::Log::error("Poisson disc sampling needs a positive radius, was given " + engine::numberText(radius));
    return points;
  }
  if (!positiveFinite(sampleRegionSize.x) || !positiveFinite(sampleRegionSize.y)) {
    engine::Log::error("Poisson disc sampling needs a region of positive size, was given " +
                       engine::numberText(sampleRegionSize.x) + " x " + engine::numberText(sampleRegionSize.y));
    return points;
  }
  const float cellSize = radius / kSqrt2;
  const double columns = std::ceil(static_cast<double>(sampleRegionSize.x / cellSize));
  const double rows = std::ceil(static_cast<double>(sampleRegionSize.y / cellSize));
  if (columns * rows > static_cast<double>(kMaxGridCells)) {
    engine::Log::error("Poisson disc sampling with radius " + engine::numberText(radius) + " over " +
                       engine::numberText(sampleRegionSize.x) + " x " + engine::numberText(sampleRegionSize.y) +
                       " would need a grid of more than " + std::to_string(kMaxGridCells) + " cells");
    return points;
  }
  Grid grid(static_cast<int>(columns), static_cast<int>(rows));

  std::vector<Vec2> active{sampleRegionSize / 2.0f};
  while (!active.empty()) {
    const int spawnIndex = engine::Random::rangeInt(0, static_cast<int>(active.size()) - 1);
    const Vec2 spawn = active[static_cast<std::size_t>(spawnIndex)];
    bool accepted = false;
    for (int i = 0; i < numSamplesBeforeRejection; ++i) {
      const float angle = engine::Random::value() * kPi * 2.0f;
      const float distance = engine::Random::range(radius, radius + radius);
      const Vec2 sc = sinCos(angle);
      const Vec2 candidate = spawn + Vec2(sc.x * distance, sc.y * distance);
      if (!IsValid(candidate, sampleRegionSize, cellSize, radius, grid)) continue;
      points.push_back(candidate);
      active.push_back(candidate);
      grid.at(CellOf(candidate.x, cellSize, grid.columns), CellOf(candidate.y, cellSize, grid.rows)) = candidate;
      accepted = true;
      break;
    }
    if (!accepted) active.erase(active.begin() + spawnIndex);
  }
  return points;
}

bool PoissonDiscSampling::IsValid(Vec2 candidate, Vec2 sampleRegionSize, float cellSize, float radius,
                                  const Grid& grid) {
  if (!(candidate.y >= 0.0f && candidate.y < sampleRegionSize.y && candidate.x >= 0.0f &&
        candidate.x < sampleRegionSize.x))
    return false;
  const int cellX = CellOf(candidate.x, cellSize, grid.columns);
  const int cellY = CellOf(candidate.y, cellSize, grid.rows);
  const float radiusSquared = radius * radius;
  // The 5 by 5 block round the cell, without a branch per cell; the border's empty cells
  // stand in for the part of the block outside the region.
  bool tooClose = false;
  for (int row = cellY - 2; row <= cellY + 2; ++row) {
    const Vec2* cell = grid.rowStart(cellX - 2, row);
    for (int i = 0; i < 5; ++i) {
      const float dx = candidate.x - cell[i].x;
      const float dy = candidate.y - cell[i].y;
      tooClose |= dx * dx + dy * dy < radiusSquared;
    }
  }
  return !tooClose;
}

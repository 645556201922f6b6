#include "util/PoissonDiscSampling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/NumberText.h"
#include "engine/random/Pcg.h"
#include "engine/random/Random.h"
#include "util/PoissonActiveList.h"
#include "util/PoissonDiscGrid.h"

using engine::Vec2;

namespace {
constexpr float kSqrt2 = 1.4142135f;
constexpr float kPi = 3.1415927f;

bool positiveFinite(float v) { return std::isfinite(v) && v > 0.0f; }

// What was wrong with the arguments, out of line: the text they build would otherwise sit
// in the middle of the sampling, crowding the registers and the code its loops use.
[[gnu::cold, gnu::noinline]] void refuseRadius(float radius) {
  engine::Log::error("Poisson disc sampling needs a positive radius, was given " + engine::numberText(radius));
}
[[gnu::cold, gnu::noinline]] void refuseRegion(Vec2 size) {
  engine::Log::error("Poisson disc sampling needs a region of positive size, was given " + engine::numberText(size.x) +
                     " x " + engine::numberText(size.y));
}
[[gnu::cold, gnu::noinline]] void refuseGrid(float radius, Vec2 size, long long cells) {
  engine::Log::error("Poisson disc sampling with radius " + engine::numberText(radius) + " over " +
                     engine::numberText(size.x) + " x " + engine::numberText(size.y) +
                     " would need a grid of more than " + std::to_string(cells) + " cells");
}

// Four lanes of floats: four cells' worth of one coordinate, or four candidates' angles.
// Every compiler the game is built with (GCC and Clang, the browser's too) has these
// vectors; where the target has no vector unit they are done lane by lane, with the same
// single-precision results.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = std::int32_t __attribute__((vector_size(16)));
using LaneBits = std::uint32_t __attribute__((vector_size(16)));

Lanes load(const float* at) {
  Lanes v;
  std::memcpy(&v, at, sizeof v);
  return v;
}

// Whether any of the `rows` rows of `width` cells from `first` holds a point closer to p
// than the radius (the squared radius given). Cells beyond the 5 by 5 block that a row may
// take in are at least two cells, more than the radius, from p: they never turn it away.
template <int width>
bool anyCloser(const PoissonDiscGrid& grid, std::size_t first, int rows, Vec2 p, float radiusSquared) {
  LaneMask closer{};
  for (int row = 0; row < rows; ++row, first += grid.stride())
    for (int i = 0; i < width; i += 4) {
      const Lanes dx = p.x - load(grid.xs() + first + i);
      const Lanes dy = p.y - load(grid.ys() + first + i);
      closer |= dx * dx + dy * dy < radiusSquared;
    }
  // Any lane set: the two halves' bits together, without a lane-by-lane reduction.
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  std::memcpy(&low, &closer, sizeof low);
  std::memcpy(&high, reinterpret_cast<const char*>(&closer) + sizeof low, sizeof high);
  return (low | high) != 0;
}

// The sines and cosines of four angles in [0, 2 pi] at once.
void sinCos4(Lanes angle, Lanes& sine, Lanes& cosine) {
  // The quarter turn nearest each angle (never negative here, so adding a half and
  // truncating rounds), taken off in two parts so that little is lost; then the two
  // polynomials on what is left, within a quarter turn either way.
  const LaneMask quarter = __builtin_convertvector(angle * 0.63661977f + 0.5f, LaneMask);
  const Lanes turns = __builtin_convertvector(quarter, Lanes);
  const Lanes r = (angle - turns * 1.5703125f) - turns * 4.8382679e-4f;
  const Lanes z = r * r;
  const Lanes s = r + r * z * (-1.6666654611e-1f + z * (8.3321608736e-3f + z * -1.9515295891e-4f));
  const Lanes c = 1.0f - 0.5f * z + z * z * (4.166664568298827e-2f + z * (-1.388731625493765e-3f + z * 2.443315711809948e-5f));
  // Which of s and c is the sine, and the signs, by the quarter, with masks: the quarters
  // come at random and a branch on them would miss three times in four.
  LaneBits q;
  LaneBits sBits;
  LaneBits cBits;
  std::memcpy(&q, &quarter, sizeof q);
  std::memcpy(&sBits, &s, sizeof sBits);
  std::memcpy(&cBits, &c, sizeof cBits);
  const LaneBits swap = 0U - (q & 1U);
  const LaneBits sineBits = ((sBits & ~swap) | (cBits & swap)) ^ ((q & 2U) << 30U);
  const LaneBits cosineBits = ((cBits & ~swap) | (sBits & swap)) ^ (((q + 1U) & 2U) << 30U);
  std::memcpy(&sine, &sineBits, sizeof sine);
  std::memcpy(&cosine, &cosineBits, sizeof cosine);
}

// The cells four coordinates inside the region fall in: each divided by the cell size and
// truncated, and one so near the upper edge that the division rounds up to the count kept
// in the last column or row.
LaneMask cellsOf(Lanes coordinates, float cellSize, int count) {
  const LaneMask cells = __builtin_convertvector(coordinates / cellSize, LaneMask);
  const LaneMask last = LaneMask{} + (count - 1);
  const LaneMask beyond = cells > last;
  return (cells & ~beyond) | (last & beyond);
}
}  // namespace

Vec2 PoissonDiscSampling::SinCos(float angle) {
  Lanes sine;
  Lanes cosine;
  sinCos4(Lanes{angle, angle, angle, angle}, sine, cosine);
  return {sine[0], cosine[0]};
}


std::vector<Vec2> PoissonDiscSampling::GeneratePoints(float radius, Vec2 sampleRegionSize,
                                                      int numSamplesBeforeRejection) {
  std::vector<Vec2> points;
  if (!positiveFinite(radius)) {
    refuseRadius(radius);
    return points;
  }
  if (!positiveFinite(sampleRegionSize.x) || !positiveFinite(sampleRegionSize.y)) {
    refuseRegion(sampleRegionSize);
    return points;
  }
  const float cellSize = radius / kSqrt2;
  const double columns = std::ceil(static_cast<double>(sampleRegionSize.x / cellSize));
  const double rows = std::ceil(static_cast<double>(sampleRegionSize.y / cellSize));
  if (columns * rows > static_cast<double>(kMaxGridCells)) {
    refuseGrid(radius, sampleRegionSize, kMaxGridCells);
    return points;
  }
  PoissonDiscGrid grid(static_cast<int>(columns), static_cast<int>(rows));
  const float radiusSquared = radius * radius;

  PoissonActiveList active;
  active.append(sampleRegionSize / 2.0f);
  // The shared generator's state, stepped here as Random would step it and put back at the
  // end: the same draws, without a call for each.
  std::uint64_t random = engine::Random::saveState();
  while (!active.empty()) {
    const std::size_t spawnPlace = active.find(engine::detail::pcgRangeInt(random, 0, active.size() - 1));
    const Vec2 spawn = active.at(spawnPlace);
    bool accepted = false;
    // Candidates four at a time: their draws first, each one's angle and then its distance
    // as one at a time would take them, then their sines and places together. When one is
    // taken, the generator goes back to just after its draws, as if the later ones had
    // never been drawn.
    for (int first = 0; first < numSamplesBeforeRejection && !accepted; first += 4) {
      const int count = std::min(4, numSamplesBeforeRejection - first);
      Lanes angle{};
      Lanes distance{};
      std::uint64_t after[4] = {};
      const auto draw = [&](int lane) {
        angle[lane] = engine::detail::pcgValue(random) * kPi * 2.0f;
        distance[lane] = radius + (radius + radius - radius) * engine::detail::pcgValue(random);
        after[lane] = random;
      };
      // A whole four unrolled: a loop whose count changes at the last few would have its
      // end guessed wrong.
      if (count == 4) {
        draw(0);
        draw(1);
        draw(2);
        draw(3);
      } else {
        for (int lane = 0; lane < count; ++lane) draw(lane);
      }
      Lanes sine;
      Lanes cosine;
      sinCos4(angle, sine, cosine);
      const Lanes xs = spawn.x + sine * distance;
      const Lanes ys = spawn.y + cosine * distance;
      const LaneMask inside = (ys >= 0.0f) & (ys < sampleRegionSize.y) & (xs >= 0.0f) & (xs < sampleRegionSize.x);
      const LaneMask column = cellsOf(xs, cellSize, grid.columns());
      const LaneMask row = cellsOf(ys, cellSize, grid.rows());
      for (int lane = 0; lane < count; ++lane) {
        if (inside[lane] == 0) continue;
        const Vec2 candidate(xs[lane], ys[lane]);
        if (!IsValid(candidate, grid.index(column[lane], row[lane]), radiusSquared, grid)) continue;
        random = after[lane];
        points.push_back(candidate);
        active.append(candidate);
        grid.put(column[lane], row[lane], candidate);
        accepted = true;
        break;
      }
    }
    if (!accepted) active.remove(spawnPlace);
  }
  engine::Random::restoreState(random);
  return points;
}

inline bool PoissonDiscSampling::IsValid(Vec2 candidate, std::size_t cell, float radiusSquared,
                                         const PoissonDiscGrid& grid) {
  // The 3 by 3 cells round the candidate's own first: they turn away nearly every
  // candidate that fails, so the whole 5 by 5 block is only read for the few that pass.
  if (anyCloser<4>(grid, cell - grid.stride() - 1, 3, candidate, radiusSquared)) return false;
  return !anyCloser<8>(grid, cell - 2 * grid.stride() - 2, 5, candidate, radiusSquared);
}

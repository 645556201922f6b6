#include "util/PoissonDiscSampling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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

#if defined(__x86_64__) || defined(__i386__)
#define WISP_POISSON_EIGHT_LANES 1
#else
#define WISP_POISSON_EIGHT_LANES 0
#endif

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

// A group of candidates' lanes: floats, 32-bit integers and masks, and (for eight) the
// generator's 64-bit states in two vectors of four, none wider than the processor's
// vectors, so that none goes through memory. Every compiler the game is built with (GCC and
// Clang, the browser's too) has these vectors; where the target has no vector unit they are
// done lane by lane, with the same single-precision results.
template <int width>
struct LaneTypes;

template <>
struct LaneTypes<4> {
  using Floats = float __attribute__((vector_size(16)));
  using Ints = std::int32_t __attribute__((vector_size(16)));
  using Bits = std::uint32_t __attribute__((vector_size(16)));

  // Bit i set where lane i of the mask is.
  [[gnu::always_inline]] static unsigned bitsOf(const Ints& mask) {
#if defined(__SSE2__)
    Floats f;
    std::memcpy(&f, &mask, sizeof f);
    return static_cast<unsigned>(__builtin_ia32_movmskps(f));
#else
    unsigned bits = 0;
    for (int lane = 0; lane < 4; ++lane) bits |= (mask[lane] != 0 ? 1U : 0U) << static_cast<unsigned>(lane);
    return bits;
#endif
  }
};

#if WISP_POISSON_EIGHT_LANES
template <>
struct LaneTypes<8> {
  using Floats = float __attribute__((vector_size(32)));
  using Ints = std::int32_t __attribute__((vector_size(32)));
  using Bits = std::uint32_t __attribute__((vector_size(32)));
  using States = std::uint64_t __attribute__((vector_size(32)));

  [[gnu::target("avx2")]] static unsigned bitsOf(const Ints& mask) {
    Floats f;
    std::memcpy(&f, &mask, sizeof f);
    return static_cast<unsigned>(__builtin_ia32_movmskps256(f));
  }
  // The low 32 bits of each state, four of `a` and then four of `b`.
  [[gnu::always_inline]] static void lowHalves(const States& a, const States& b, Bits& halves) {
    Bits low;
    Bits high;
    std::memcpy(&low, &a, sizeof low);
    std::memcpy(&high, &b, sizeof high);
    halves = __builtin_shufflevector(low, high, 0, 2, 4, 6, 8, 10, 12, 14);
  }
};
#endif

using FourFloats = LaneTypes<4>::Floats;
using FourMask = LaneTypes<4>::Ints;

template <typename Vector>
[[gnu::always_inline]] inline void load(Vector& v, const void* at) {
  std::memcpy(&v, at, sizeof v);
}

// Whether any of the `rows` rows of `width` cells from `first` holds a point closer to p
// than the radius (the squared radius given). Cells beyond the 5 by 5 block that a row may
// take in are at least two cells, more than the radius, from p: they never turn it away.
template <int width>
[[gnu::always_inline]] inline bool anyCloser(const PoissonDiscGrid& grid, std::size_t first, int rows, Vec2 p,
                                             float radiusSquared) {
  FourMask closer{};
  for (int row = 0; row < rows; ++row, first += grid.stride())
    for (std::size_t i = 0; i < static_cast<std::size_t>(width); i += 4) {
      FourFloats x;
      FourFloats y;
      load(x, grid.xs() + first + i);
      load(y, grid.ys() + first + i);
      const FourFloats dx = p.x - x;
      const FourFloats dy = p.y - y;
      closer |= dx * dx + dy * dy < radiusSquared;
    }
  return LaneTypes<4>::bitsOf(closer) != 0;
}

#if WISP_POISSON_EIGHT_LANES
// The same with rows of eight cells, `rows` of them from `first`, `apart` apart: from two
// cells left of the candidate's, a row takes in the five columns of its block (and three
// more, too far to the right to turn it away, within the grid's border).
template <int rows>
[[gnu::target("avx2")]] inline bool anyCloserEight(const PoissonDiscGrid& grid, std::size_t first, std::size_t apart,
                                                   Vec2 p, float radiusSquared) {
  using Eight = LaneTypes<8>::Floats;
  LaneTypes<8>::Ints closer{};
  for (int row = 0; row < rows; ++row, first += apart) {
    Eight x;
    Eight y;
    load(x, grid.xs() + first);
    load(y, grid.ys() + first);
    const Eight dx = p.x - x;
    const Eight dy = p.y - y;
    closer |= dx * dx + dy * dy < radiusSquared;
  }
  return LaneTypes<8>::bitsOf(closer) != 0;
}
#endif

// The sines and cosines of a group's angles in [0, 2 pi] at once.
template <int width>
[[gnu::always_inline]] inline void sinCos(const typename LaneTypes<width>::Floats& angle,
                                          typename LaneTypes<width>::Floats& sine,
                                          typename LaneTypes<width>::Floats& cosine) {
  using Floats = typename LaneTypes<width>::Floats;
  using Ints = typename LaneTypes<width>::Ints;
  using Bits = typename LaneTypes<width>::Bits;
  // The quarter turn nearest each angle (never negative here, so adding a half and
  // truncating rounds), taken off in two parts so that little is lost; then the two
  // polynomials on what is left, within a quarter turn either way.
  const Ints quarter = __builtin_convertvector(angle * 0.63661977f + 0.5f, Ints);
  const Floats turns = __builtin_convertvector(quarter, Floats);
  const Floats r = (angle - turns * 1.5703125f) - turns * 4.8382679e-4f;
  const Floats z = r * r;
  const Floats s = r + r * z * (-1.6666654611e-1f + z * (8.3321608736e-3f + z * -1.9515295891e-4f));
  const Floats c =
      1.0f - 0.5f * z + z * z * (4.166664568298827e-2f + z * (-1.388731625493765e-3f + z * 2.443315711809948e-5f));
  // Which of s and c is the sine, and the signs, by the quarter, with masks: the quarters
  // come at random and a branch on them would miss three times in four.
  Bits q;
  Bits sBits;
  Bits cBits;
  std::memcpy(&q, &quarter, sizeof q);
  std::memcpy(&sBits, &s, sizeof sBits);
  std::memcpy(&cBits, &c, sizeof cBits);
  const Bits swap = 0U - (q & 1U);
  const Bits sineBits = ((sBits & ~swap) | (cBits & swap)) ^ ((q & 2U) << 30U);
  const Bits cosineBits = ((cBits & ~swap) | (sBits & swap)) ^ (((q + 1U) & 2U) << 30U);
  std::memcpy(&sine, &sineBits, sizeof sine);
  std::memcpy(&cosine, &cosineBits, sizeof cosine);
}

// The cells a group's coordinates inside the region fall in: each divided by the cell size
// and truncated, and one so near the upper edge that the division rounds up to the count
// kept in the last column or row.
template <int width>
[[gnu::always_inline]] inline void cellsOf(const typename LaneTypes<width>::Floats& coordinates, float cellSize,
                                           int count, typename LaneTypes<width>::Ints& cells) {
  using Ints = typename LaneTypes<width>::Ints;
  const Ints raw = __builtin_convertvector(coordinates / cellSize, Ints);
  const Ints last = Ints{} + (count - 1);
  const Ints beyond = raw > last;
  cells = (raw & ~beyond) | (last & beyond);
}

// The generator's state k steps on from s is mul * s + add (its step is linear): with these
// for every k of a group's draws, each candidate's states come straight from the group's
// first one, and none waits for the draws before it.
struct PcgJump {
  std::uint64_t mul = 1;
  std::uint64_t add = 0;
};
constexpr PcgJump pcgJump(int steps) {
  PcgJump j;
  for (int i = 0; i < steps; ++i) {
    j.mul *= 6364136223846793005ULL;
    j.add = j.add * 6364136223846793005ULL + 1442695040888963407ULL;
  }
  return j;
}

// For each lane of a group: the jumps to the state its angle is drawn from, to the one its
// distance is drawn from, and to the one after both.
template <int width>
struct GroupJumps {
  static constexpr auto kLanes = static_cast<std::size_t>(width);
  std::uint64_t angleMul[kLanes];
  std::uint64_t angleAdd[kLanes];
  std::uint64_t distanceMul[kLanes];
  std::uint64_t distanceAdd[kLanes];
  std::uint64_t afterMul[kLanes];
  std::uint64_t afterAdd[kLanes];
};
template <int width>
constexpr GroupJumps<width> groupJumps() {
  GroupJumps<width> g{};
  for (std::size_t lane = 0; lane < GroupJumps<width>::kLanes; ++lane) {
    const int steps = 2 * static_cast<int>(lane);
    g.angleMul[lane] = pcgJump(steps).mul;
    g.angleAdd[lane] = pcgJump(steps).add;
    g.distanceMul[lane] = pcgJump(steps + 1).mul;
    g.distanceAdd[lane] = pcgJump(steps + 1).add;
    g.afterMul[lane] = pcgJump(steps + 2).mul;
    g.afterAdd[lane] = pcgJump(steps + 2).add;
  }
  return g;
}
template <int width>
constexpr GroupJumps<width> kGroupJumps = groupJumps<width>();

// The spawn point's position among the active ones, as pcgRangeInt(state, 0, count - 1)
// draws it. The count fits 32 bits, so the remainder is a 32-bit one, and the bound that
// keeps every position equally likely is only worked out for the rare draw near the top.
[[gnu::always_inline]] inline std::uint32_t drawIndex(std::uint64_t& state, std::uint32_t count) {
  constexpr std::uint64_t kRange = std::uint64_t{1} << 32U;
  std::uint64_t r = engine::detail::pcgNext(state);
  while (r >= kRange - count && r >= kRange - kRange % count) r = engine::detail::pcgNext(state);
  return static_cast<std::uint32_t>(r) % count;
}

// A group's values in [0, 1], as pcgValue draws each one from its state: eight states in
// two vectors of four (their 64-bit steps and shifts in the vector unit), or four lane by
// lane (where there are no vector shifts of a count per lane, or no vectors at all).
template <int width>
struct GroupDraws;

template <>
struct GroupDraws<4> {
  explicit GroupDraws(const GroupJumps<4>& jumps) : jumps_(jumps) {}
  [[gnu::always_inline]] void draw(std::uint64_t state, FourFloats& angle, FourFloats& distance) const {
    for (std::size_t lane = 0; lane < 4; ++lane) {
      std::uint64_t angleState = jumps_.angleMul[lane] * state + jumps_.angleAdd[lane];
      std::uint64_t distanceState = jumps_.distanceMul[lane] * state + jumps_.distanceAdd[lane];
      angle[lane] = engine::detail::pcgValue(angleState);
      distance[lane] = engine::detail::pcgValue(distanceState);
    }
  }
  const GroupJumps<4>& jumps_;
};

#if WISP_POISSON_EIGHT_LANES
template <>
struct GroupDraws<8> {
  using Types = LaneTypes<8>;
  explicit GroupDraws(const GroupJumps<8>& jumps) {
    for (std::size_t i = 0; i < 2; ++i) {
      load(angleMul_[i], jumps.angleMul + 4 * i);
      load(angleAdd_[i], jumps.angleAdd + 4 * i);
      load(distanceMul_[i], jumps.distanceMul + 4 * i);
      load(distanceAdd_[i], jumps.distanceAdd + 4 * i);
    }
  }
  [[gnu::always_inline]] void draw(std::uint64_t state, Types::Floats& angle, Types::Floats& distance) const {
    const Types::States s = Types::States{} + state;
    valuesOf(angleMul_[0] * s + angleAdd_[0], angleMul_[1] * s + angleAdd_[1], angle);
    valuesOf(distanceMul_[0] * s + distanceAdd_[0], distanceMul_[1] * s + distanceAdd_[1], distance);
  }
  [[gnu::always_inline]] static void valuesOf(const Types::States& a, const Types::States& b,
                                              Types::Floats& values) {
    Types::Bits x;
    Types::Bits rot;
    Types::lowHalves(((a >> 18U) ^ a) >> 27U, ((b >> 18U) ^ b) >> 27U, x);
    Types::lowHalves(a >> 59U, b >> 59U, rot);
    const Types::Bits out = (x >> rot) | (x << ((32U - rot) & 31U));
    values = __builtin_convertvector(__builtin_convertvector(out >> 8U, Types::Ints), Types::Floats) *
             (1.0f / 16777215.0f);
  }
  Types::States angleMul_[2];
  Types::States angleAdd_[2];
  Types::States distanceMul_[2];
  Types::States distanceAdd_[2];
};
#endif

}  // namespace

Vec2 PoissonDiscSampling::SinCos(float angle) {
  FourFloats sine;
  FourFloats cosine;
  sinCos<4>(FourFloats{angle, angle, angle, angle}, sine, cosine);
  return {sine[0], cosine[0]};
}

template <int width>
[[gnu::always_inline]] inline bool PoissonDiscSampling::IsValid(Vec2 candidate, std::size_t cell,
                                                                float radiusSquared, const PoissonDiscGrid& grid) {
  // The 3 by 3 cells round the candidate's own first: they turn away nearly every
  // candidate that fails, so the whole 5 by 5 block is only read for the few that pass.
#if WISP_POISSON_EIGHT_LANES
  if constexpr (width == 8) {
    // The middle three rows of the block, then the outer two.
    const std::size_t stride = grid.stride();
    return !anyCloserEight<3>(grid, cell - stride - 2, stride, candidate, radiusSquared) &&
           !anyCloserEight<2>(grid, cell - 2 * stride - 2, 4 * stride, candidate, radiusSquared);
  }
#endif
  return !anyCloser<4>(grid, cell - grid.stride() - 1, 3, candidate, radiusSquared) &&
         !anyCloser<8>(grid, cell - 2 * grid.stride() - 2, 5, candidate, radiusSquared);
}

template <int width>
[[gnu::always_inline]] inline void PoissonDiscSampling::scatter(float radius, Vec2 size, int tries,
                                                                 PoissonDiscGrid& grid, std::vector<Vec2>& points) {
  using Floats = typename LaneTypes<width>::Floats;
  using Ints = typename LaneTypes<width>::Ints;
  using Bits = typename LaneTypes<width>::Bits;
  const GroupJumps<width>& jumps = kGroupJumps<width>;
  const GroupDraws<width> draws(jumps);
  const float cellSize = radius / kSqrt2;
  const float radiusSquared = radius * radius;
  const float distanceSpan = radius + radius - radius;
  const auto stride = static_cast<std::uint32_t>(grid.stride());
  const auto origin = static_cast<std::uint32_t>(grid.index(0, 0));

  PoissonActiveList active;
  active.append(size / 2.0f);
  // The shared generator's state, stepped here as Random would step it and put back at the
  // end: the same draws, without a call for each.
  std::uint64_t random = engine::Random::saveState();
  while (!active.empty()) {
    const std::size_t spawnPlace =
        active.find(static_cast<int>(drawIndex(random, static_cast<std::uint32_t>(active.size()))));
    const Vec2 spawn = active.at(spawnPlace);
    bool accepted = false;
    // Candidates a group at a time: their draws first (each one's angle and then its
    // distance, as one at a time would take them), then their sines and places together.
    // When one is taken, the generator goes on from just after its draws, as if the later
    // ones had never been drawn.
    for (int first = 0; first < tries && !accepted; first += width) {
      const int count = std::min(width, tries - first);
      Floats angle;
      Floats distance;
      draws.draw(random, angle, distance);
      angle = angle * kPi * 2.0f;
      distance = radius + distanceSpan * distance;
      Floats sine;
      Floats cosine;
      sinCos<width>(angle, sine, cosine);
      const Floats xs = spawn.x + sine * distance;
      const Floats ys = spawn.y + cosine * distance;
      const Ints inside = (ys >= 0.0f) & (ys < size.y) & (xs >= 0.0f) & (xs < size.x);
      Ints column;
      Ints row;
      cellsOf<width>(xs, cellSize, grid.columns(), column);
      cellsOf<width>(ys, cellSize, grid.rows(), row);
      const Bits cells = origin + __builtin_convertvector(row, Bits) * stride + __builtin_convertvector(column, Bits);
      // The lanes inside the region, in order, one branch each.
      unsigned untried = LaneTypes<width>::bitsOf(inside) & ((1U << static_cast<unsigned>(count)) - 1U);
      int taken = count - 1;
      while (untried != 0) {
        const int lane = __builtin_ctz(untried);
        untried &= untried - 1U;
        const Vec2 candidate(xs[lane], ys[lane]);
        const std::size_t cell = cells[lane];
        if (!IsValid<width>(candidate, cell, radiusSquared, grid)) continue;
        points.push_back(candidate);
        active.append(candidate);
        grid.put(cell, candidate);
        accepted = true;
        taken = lane;
        break;
      }
      const auto after = static_cast<std::size_t>(taken);
      random = jumps.afterMul[after] * random + jumps.afterAdd[after];
    }
    if (!accepted) active.remove(spawnPlace);
  }
  engine::Random::restoreState(random);
}

#if WISP_POISSON_EIGHT_LANES
// Compiled for 256-bit vectors (no fused multiply-add, which would round differently), with
// everything it calls taken into it; only called where the processor has them.
[[gnu::target("avx2"), gnu::flatten]] void PoissonDiscSampling::scatterEightWide(float radius, Vec2 size, int tries,
                                                                                 PoissonDiscGrid& grid,
                                                                                 std::vector<Vec2>& points) {
  scatter<8>(radius, size, tries, grid, points);
}

bool PoissonDiscSampling::HasEightLanes() {
  static const bool has = [] {
    __builtin_cpu_init();  // in case this is asked before the program's own start has run
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}
#else
void PoissonDiscSampling::scatterEightWide(float radius, Vec2 size, int tries, PoissonDiscGrid& grid,
                                           std::vector<Vec2>& points) {
  scatter<4>(radius, size, tries, grid, points);
}

bool PoissonDiscSampling::HasEightLanes() { return false; }
#endif

std::vector<Vec2> PoissonDiscSampling::GeneratePoints(float radius, Vec2 sampleRegionSize,
                                                      int numSamplesBeforeRejection) {
  return GeneratePoints(radius, sampleRegionSize, numSamplesBeforeRejection,
                        HasEightLanes() ? Lanes::Eight : Lanes::Four);
}

std::vector<Vec2> PoissonDiscSampling::GeneratePoints(float radius, Vec2 sampleRegionSize,
                                                      int numSamplesBeforeRejection, Lanes lanes) {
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
  if (lanes == Lanes::Eight && HasEightLanes())
    scatterEightWide(radius, sampleRegionSize, numSamplesBeforeRejection, grid, points);
  else
    scatter<4>(radius, sampleRegionSize, numSamplesBeforeRejection, grid, points);
  return points;
}

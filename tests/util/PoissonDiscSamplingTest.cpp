// Scattering: the spacing and the region hold for every set, the same seed gives the same
// set, and the degenerate inputs give nothing rather than a hang or a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "util/PoissonActiveList.h"
#include "util/PoissonDiscSampling.h"

using namespace engine;

namespace {

// The method one candidate at a time, as plainly as it can be written: an array erased in the
// middle for the active list, a grid of 1-based point numbers, every draw through Random.
std::vector<Vec2> plainPoints(float radius, Vec2 size, int tries) {
  const float cellSize = radius / 1.4142135f;
  const int columns = static_cast<int>(std::ceil(size.x / cellSize));
  const int rows = static_cast<int>(std::ceil(size.y / cellSize));
  std::vector<int> grid(static_cast<std::size_t>(columns * rows), 0);
  const auto cell = [&](int column, int row) -> int& { return grid[static_cast<std::size_t>(column * rows + row)]; };
  std::vector<Vec2> points;
  std::vector<Vec2> active{size / 2.0f};
  while (!active.empty()) {
    const int index = Random::rangeInt(0, static_cast<int>(active.size()) - 1);
    const Vec2 spawn = active[static_cast<std::size_t>(index)];
    bool accepted = false;
    for (int i = 0; i < tries && !accepted; ++i) {
      const float angle = Random::value() * 3.1415927f * 2.0f;
      const float distance = Random::range(radius, radius + radius);
      const Vec2 sc = PoissonDiscSampling::SinCos(angle);
      const Vec2 c(spawn.x + sc.x * distance, spawn.y + sc.y * distance);
      if (!(c.y >= 0 && c.y < size.y && c.x >= 0 && c.x < size.x)) continue;
      const int cx = std::min(static_cast<int>(c.x / cellSize), columns - 1);
      const int cy = std::min(static_cast<int>(c.y / cellSize), rows - 1);
      bool valid = true;
      for (int x = std::max(0, cx - 2); x <= std::min(cx + 2, columns - 1); ++x)
        for (int y = std::max(0, cy - 2); y <= std::min(cy + 2, rows - 1); ++y)
          if (cell(x, y) != 0) {
            const Vec2 d = c - points[static_cast<std::size_t>(cell(x, y) - 1)];
            valid = valid && d.x * d.x + d.y * d.y >= radius * radius;
          }
      if (!valid) continue;
      points.push_back(c);
      active.push_back(c);
      cell(cx, cy) = static_cast<int>(points.size());
      accepted = true;
    }
    if (!accepted) active.erase(active.begin() + index);
  }
  return points;
}

}  // namespace

TEST(PoissonDiscSampling, PointsAreRadiusApartInsideTheRegionAndFillIt) {
  struct Case {
    float radius;
    Vec2 size;
    int tries;
  };
  for (const Case c : {Case{1.0f, {10, 10}, 30}, Case{0.7f, {7, 15}, 30}, Case{2.5f, {40, 3}, 10},
                       Case{0.3f, {2, 2}, 1}}) {
    Random::seed(5);
    const std::vector<Vec2> points = PoissonDiscSampling::GeneratePoints(c.radius, c.size, c.tries);
    ASSERT_FALSE(points.empty()) << c.radius;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Vec2 p = points[i];
      EXPECT_TRUE(p.x >= 0 && p.x < c.size.x && p.y >= 0 && p.y < c.size.y) << p.x << "," << p.y;
      EXPECT_NE(p, c.size / 2.0f) << "the centre seeds the growth but is not a point";
      for (std::size_t j = i + 1; j < points.size(); ++j) {
        const Vec2 d = p - points[j];
        EXPECT_GE(d.x * d.x + d.y * d.y, c.radius * c.radius) << i << " and " << j;
      }
    }
    if (c.tries == 30) {
      // Filled evenly: with the usual tries no spot of the region is two radii from every
      // point (a thin strip or few tries may stop growth early, as is their nature).
      for (float x = 0.5f; x < c.size.x; x += 0.5f)
        for (float y = 0.5f; y < c.size.y; y += 0.5f) {
          float nearest = std::numeric_limits<float>::max();
          for (const Vec2 p : points) nearest = std::fmin(nearest, glm::length(p - Vec2(x, y)));
          EXPECT_LT(nearest, 2.0f * c.radius) << "a gap at " << x << "," << y;
        }
    }
  }
}

TEST(PoissonDiscSampling, TheSameSeedGivesTheSameSet) {
  Random::seed(42);
  const auto first = PoissonDiscSampling::GeneratePoints(0.7f, {10, 16});
  Random::seed(42);
  const auto again = PoissonDiscSampling::GeneratePoints(0.7f, {10, 16});
  Random::seed(43);
  const auto other = PoissonDiscSampling::GeneratePoints(0.7f, {10, 16});
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

TEST(PoissonDiscSampling, ASeedsPointsHaveTheSameBitsEverywhere) {
  // Pinned: the desktop builds and the browser's give these bits; a change to the
  // arithmetic (a fused multiply-add, another sine) changes a level's look between them.
  Random::seed(2024);
  const auto points = PoissonDiscSampling::GeneratePoints(0.7f, {30, 20});
  std::uint64_t hash = 14695981039346656037ULL;
  for (const Vec2 p : points)
    for (const float f : {p.x, p.y}) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &f, sizeof bits);
      hash = (hash ^ bits) * 1099511628211ULL;
    }
  EXPECT_EQ(points.size(), 787U);
  EXPECT_EQ(hash, 0xd3802ed66fa6dfb6ULL);
}

TEST(PoissonDiscSampling, FourAndEightLanesGiveThePlainMethodsPointsAndLeaveTheGeneratorAsItWould) {
  // Groups of candidates, the states jumped to and the acceptance in the middle of a group
  // against one candidate at a time: tries that fill no group, one, or one and a bit; radii
  // whose cells split the region unevenly; strips that stop growth early. Eight lanes is
  // four where the processor has no 256-bit vectors.
  struct Case {
    float radius;
    Vec2 size;
    int tries;
  };
  const std::vector<Case> cases{{0.7f, {100, 100}, 30}, {0.3f, {7.3f, 5.1f}, 30}, {1.0f, {10, 10}, 1},
                                {1.0f, {10, 10}, 3},    {0.9f, {20, 9}, 4},       {0.9f, {20, 9}, 7},
                                {0.5f, {12, 12}, 8},    {0.5f, {12, 12}, 9},      {0.4f, {9, 11}, 31},
                                {2.5f, {40, 3}, 10},    {1.3f, {1.9f, 40}, 50},   {0.05f, {3, 2}, 13}};
  for (const Case& c : cases)
    for (std::uint64_t seed : {1U, 77U, 90210U})
      for (const auto lanes : {PoissonDiscSampling::Lanes::Four, PoissonDiscSampling::Lanes::Eight}) {
        Random::seed(seed);
        const std::vector<Vec2> plain = plainPoints(c.radius, c.size, c.tries);
        const std::uint64_t plainAfter = Random::saveState();
        Random::seed(seed);
        const std::vector<Vec2> points = PoissonDiscSampling::GeneratePoints(c.radius, c.size, c.tries, lanes);
        ASSERT_EQ(points, plain) << c.radius << " " << c.size.x << "x" << c.size.y << " tries " << c.tries << " seed "
                                 << seed << (lanes == PoissonDiscSampling::Lanes::Four ? " four" : " eight");
        EXPECT_EQ(Random::saveState(), plainAfter);
      }
}

TEST(PoissonDiscSampling, NothingToPlaceGivesAnEmptyListAndBadInputSaysWhy) {
  LogCapture log;
  EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(1, {10, 10}, 0).empty()) << "no try";
  EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(1, {10, 10}, -3).empty());
  EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(1, {1.2f, 1.2f}).empty())
      << "every candidate is a radius from the centre, beyond a half-diagonal of 0.85";
  EXPECT_EQ(log.count(LogLevel::Error), 0U);

  struct Bad {
    float radius;
    Vec2 size;
    const char* says;
  };
  for (const Bad c : {Bad{0, {10, 10}, "positive radius, was given 0"}, Bad{-1, {10, 10}, "was given -1"},
                      Bad{std::nanf(""), {10, 10}, "positive radius"}, Bad{1, {0, 10}, "region of positive size"},
                      Bad{1, {10, std::numeric_limits<float>::infinity()}, "region of positive size"},
                      Bad{1e-6f, {1000, 1000}, "cells"}}) {
    log.clear();
    EXPECT_TRUE(PoissonDiscSampling::GeneratePoints(c.radius, c.size).empty()) << c.says;
    EXPECT_EQ(log.count(LogLevel::Error, c.says), 1U) << c.says;
  }
}

TEST(PoissonDiscSampling, ItsOwnSineAndCosineAreWithinRoundingOfTheTrueOnesAllRound) {
  // Every quarter and the turns between them, where the reduction changes quarter.
  std::vector<float> angles{0.0f, 6.2831855f};
  for (int q = 1; q <= 3; ++q) {
    const float at = static_cast<float>(q) * 1.5707964f;
    angles.insert(angles.end(), {std::nextafter(at, 0.0f), at, std::nextafter(at, 7.0f)});
  }
  for (int i = 0; i <= 4000; ++i) angles.push_back(static_cast<float>(i) * (6.2831855f / 4000.0f));
  for (const float a : angles) {
    const Vec2 sc = PoissonDiscSampling::SinCos(a);
    EXPECT_NEAR(sc.x, std::sin(static_cast<double>(a)), 2.5e-7) << a;
    EXPECT_NEAR(sc.y, std::cos(static_cast<double>(a)), 2.5e-7) << a;
  }
}

TEST(PoissonActiveList, TakesTheKthActivePointAndRemovesKeepingTheOthersInOrder) {
  // Against a plain array erased in the middle: mostly appending at first, so that the tree
  // grows past its first size, then mostly removing, so that the places fill up with
  // removed points and the active ones are moved down, more than once each.
  PoissonActiveList list;
  std::vector<Vec2> plain;
  Random::seed(3);
  for (int step = 0; step < 9000; ++step) {
    if (plain.empty() || Random::value() < (step < 4000 ? 0.7f : 0.4f)) {
      const Vec2 p(static_cast<float>(step), 0.0f);
      list.append(p);
      plain.push_back(p);
      continue;
    }
    const int k = Random::rangeInt(0, static_cast<int>(plain.size()) - 1);
    const std::size_t place = list.find(k);
    ASSERT_EQ(list.at(place), plain[static_cast<std::size_t>(k)]) << "step " << step;
    list.remove(place);
    plain.erase(plain.begin() + k);
    ASSERT_EQ(list.size(), static_cast<int>(plain.size()));
  }
}

// The vector, angle, rotation, colour, rectangle, random and scalar members of GameUtilities.
#include <cmath>

#include "util/GameUtilities.h"

using engine::Random;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;
// Joins two steps of ClampRotation: doubling the half angle and turning it into degrees.
// kHalfDeg2Rad is the way back.
constexpr float kTwiceRad2Deg = 114.59156f;
constexpr float kHalfDeg2Rad = 0.008726646f;
constexpr float kTwoPi = 6.2831855f;

// The lower bound is tested first, so a range given upside down yields its lower end.
float clampTo(float v, float lo, float hi) {
  // Both tests are false for a value that is not a number, so it comes back unchanged.
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}
}  // namespace

Vec2 GameUtilities::RotateRad(Vec2 v, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  // Both components read the unrotated v. A quarter turn takes (1, 0) to (0, 1).
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 GameUtilities::RotateDeg(Vec2 v, float angle) { return RotateRad(v, angle * kDeg2Rad); }

Vec2 GameUtilities::CreateVector2AngleRad(float angle) { return {std::cos(angle), std::sin(angle)}; }

Vec2 GameUtilities::CreateVector2AngleDeg(float angle) { return CreateVector2AngleRad(angle * kDeg2Rad); }

// The result lies between -pi and pi, so angles on either side of the negative x axis differ by
// nearly a full turn.
float GameUtilities::GetAngleRad(Vec3 v) { return std::atan2(v.y, v.x); }

float GameUtilities::GetAngleDeg(Vec3 v) { return std::atan2(v.y, v.x) * kRad2Deg; }

bool GameUtilities::V3Equal(Vec3 a, Vec3 b, float tolerancy) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  // A difference of 0.003 on one axis squares to 0.000009 and passes the default; 0.004 squares to
  // 0.000016 and fails. The test is strict, so with a tolerance of 0 even identical vectors are
  // unequal.
  return (dx * dx + dy * dy) + dz * dz < tolerancy;
}

Vec2 GameUtilities::XZ(Vec3 v) { return {v.x, v.z}; }

engine::Quat GameUtilities::ClampRotation(engine::Quat q, Vec3 bounds) {
  // Each of x / w, y / w, z / w is the tangent of half that axis's angle.
  float axes[3] = {q.x / q.w, q.y / q.w, q.z / q.w};
  for (int i = 0; i < 3; ++i) {
    // Dividing by w made q and -q, which are the same rotation, give the same angle here. A 120
    // degree turn about x has ratio 1.732; a bound of 90 cuts the angle to 90, and the ratio
    // becomes tan(45 degrees) = 1.
    const float angle = clampTo(std::atan(axes[i]) * kTwiceRad2Deg, -bounds[i], bounds[i]);
    axes[i] = std::tan(angle * kHalfDeg2Rad);
  }
  // The ratios are relative to w, so w is set to 1 and normalising restores unit length. The 90
  // degree example ends as about w 0.707, x 0.707.
  return glm::normalize(engine::Quat{1.0f, axes[0], axes[1], axes[2]});
}

engine::Color GameUtilities::Change(engine::Color color, Opt r, Opt g, Opt b, Opt a) {
  return {r.value_or(color.r), g.value_or(color.g), b.value_or(color.b), a.value_or(color.a)};
}

engine::Color GameUtilities::ChangeAlpha(engine::Color color, float a) { return {color.r, color.g, color.b, a}; }

Vec2 GameUtilities::RandomPosition(const Rect& rect, float extendDistance) {
  const float d = extendDistance;
  // x is drawn before y; swapping them would change the points of a seeded run.
  const float x = Random::range(rect.xMin() - d, rect.xMax() + d);
  const float y = Random::range(rect.yMin() - d, rect.yMax() + d);
  return {x, y};
}

Rect GameUtilities::RandomSubRect(const Rect& rect, float width, float height) {
  const float w = std::fmin(rect.width, width);
  const float h = std::fmin(rect.height, height);
  // Draws the centre, kept half a size away from each edge. Width 4 in a rectangle from 0 to 10
  // gives a centre from 2 to 8, so the left edge falls from 0 to 6. A width cut down to 10 leaves
  // only the centre 5.
  const float cx = Random::range(rect.xMin() + w * 0.5f, rect.xMax() - w * 0.5f);
  const float cy = Random::range(rect.yMin() + h * 0.5f, rect.yMax() - h * 0.5f);
  return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

Vec2 GameUtilities::Clamp2(const Rect& rect, Vec2 point, float extendDistance) {
  const float d = extendDistance;
  return {clampTo(point.x, rect.xMin() - d, rect.xMax() + d), clampTo(point.y, rect.yMin() - d, rect.yMax() + d)};
}

Vec3 GameUtilities::Clamp3(const Rect& rect, Vec3 point, float extendDistance) {
  const Vec2 xy = Clamp2(rect, {point.x, point.y}, extendDistance);
  return {xy.x, xy.y, point.z};
}

Rect GameUtilities::Extend(const Rect& rect, float extendDistance) {
  const float d = extendDistance;
  // Each side moves by d, so the size grows by twice that: 0 to 10 extended by 2 becomes -2 to 12.
  return Rect::fromMinMax({rect.xMin() - d, rect.yMin() - d}, {rect.xMax() + d, rect.yMax() + d});
}

bool GameUtilities::Contains(const Rect& rect, Vec2 point, float extendDistance) {
  const float d = extendDistance;
  // A point on the edge is outside even at distance 0; a negative distance widens the area.
  return point.x > rect.xMin() + d && point.y > rect.yMin() + d && point.x < rect.xMax() - d &&
         point.y < rect.yMax() - d;
}

std::array<Vec2, 4> GameUtilities::GetCornerPoints(const Rect& rect) {
  return {Vec2{rect.xMin(), rect.yMin()}, Vec2{rect.xMax(), rect.yMin()}, Vec2{rect.xMax(), rect.yMax()},
          Vec2{rect.xMin(), rect.yMax()}};
}

Vec2 GameUtilities::RandomOnUnitCircle() {
  const float angle = Random::range(0.0f, kTwoPi);
  return {std::cos(angle), std::sin(angle)};
}

// A draw of exactly 0.5 counts as the positive sign.
int GameUtilities::RandomSign() { return Random::value() < 0.5f ? -1 : 1; }

bool GameUtilities::RandomBool() { return Random::value() < 0.5f; }

float GameUtilities::Remap(float value, float from1, float to1, float from2, float to2) {
  // Mapping 5 from 0..10 to 100..200 gives 150, and 15 gives 250. The source range must not be
  // empty, as its length is the divisor; a descending target range works.
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

// The comparison is strict: a difference equal to the threshold is not roughly equal.
bool GameUtilities::RoughlyEqual(float a, float b, float threshold) { return std::fabs(a - b) < threshold; }

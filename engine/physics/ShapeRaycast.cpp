/*
 * Finds where a ray first enters a placed shape: a box by clipping the ray against its three pairs
 * of faces, a rounded segment as the nearest hit on its end balls and the cylinder side between
 * them. hitShape() picks the test, and a miss leaves its distance and normal untouched. The
 * direction must have unit length, because the ball formula does not divide by its square.
 * entersBox() is a separate test for axis-aligned boxes, fed with the reciprocals from
 * inverseOf().
 */
#include "engine/physics/ShapeRaycast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ray {

namespace {

constexpr float kParallel = 1e-12f;

// The entry of a ray into a ball; the origin is known to be outside it. The forms below
// keep their precision for grazing rays and for starts close to the surface.
bool hitBall(const Vec3& center, float radius, const Vec3& origin, const Vec3& direction, float& t) {
  const Vec3 oc = origin - center;
  const float b = glm::dot(oc, direction);
  if (b > 0.0f) return false;  // heading away from a ball it is outside of
  const Vec3 miss = oc - direction * b;  // from the centre to the ray's nearest point
  const float disc = radius * radius - glm::dot(miss, miss);
  if (disc < 0.0f) return false;
  const float c = glm::dot(oc, oc) - radius * radius;
  // The nearer root, -b - sqrt(disc), is rewritten so that two non-negative numbers are added
  // instead of two close ones subtracted. From 5 units away straight at a ball of radius 1: b =
  // -5, disc = 1, c = 24, so t = 24 / 6 = 4.
  t = std::max(c / (std::sqrt(disc) - b), 0.0f);
  return true;
}

bool hitBox(const WorldShape& box, const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
            Vec3& normal) {
  const Vec3 rel = origin - box.center;
  float o[3];
  float d[3];
  bool inside = true;
  for (int i = 0; i < 3; ++i) {
    o[i] = glm::dot(rel, box.axes[i]);
    d[i] = glm::dot(direction, box.axes[i]);
    if (std::abs(o[i]) > box.halfExtents[i]) inside = false;
  }
  if (inside) return false;
  float enter = -std::numeric_limits<float>::max();
  float exit = std::numeric_limits<float>::max();
  int enterAxis = -1;
  float enterSign = 1.0f;
  for (int i = 0; i < 3; ++i) {
    const float h = box.halfExtents[i];
    // Parallel to this pair of faces: the ray is between them all along or not at all, and the
    // division below would blow up.
    if (std::abs(d[i]) <= kParallel) {
      if (std::abs(o[i]) > h) return false;
      continue;
    }
    float t1 = (-h - o[i]) / d[i];
    float t2 = (h - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enterAxis = i;
      // The ray comes in through the face that looks against it, so a positive d[i] enters at the
      // negative face.
      enterSign = d[i] > 0.0f ? -1.0f : 1.0f;
    }
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  // A negative exit means that the whole box lies behind the origin.
  if (enterAxis < 0 || exit < 0.0f) return false;
  enter = std::max(enter, 0.0f);
  if (enter > maxDistance) return false;
  distance = enter;
  normal = box.axes[enterAxis] * enterSign;
  return true;
}

bool hitRounded(const WorldShape& s, const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
                Vec3& normal) {
  const float r = s.radius;
  const Vec3 core = s.b - s.a;
  const float length2 = glm::dot(core, core);
  // Inside or on the surface: no hit.
  {
    float t = 0.0f;
    // A sphere has a zero-length core and keeps t = 0, which avoids dividing by zero.
    if (length2 > 0.0f) t = std::clamp(glm::dot(origin - s.a, core) / length2, 0.0f, 1.0f);
    const Vec3 off = origin - (s.a + core * t);
    if (glm::dot(off, off) <= r * r) return false;
  }
  bool found = false;
  float best = 0.0f;
  Vec3 bestNormal{0.0f};
  // An origin outside the whole shape is outside both end balls, as hitBall() requires.
  auto ball = [&](const Vec3& c) {
    float t = 0.0f;
    if (hitBall(c, r, origin, direction, t) && (!found || t < best)) {
      found = true;
      best = t;
      bestNormal = (origin + direction * t - c) / r;
    }
  };
  ball(s.a);
  if (length2 > 0.0f) {
    ball(s.b);
    // The side of the cylinder between the two caps.
    const float length = std::sqrt(length2);
    const Vec3 u = core / length;
    const Vec3 oc = origin - s.a;
    const Vec3 dPerp = direction - u * glm::dot(direction, u);
    const Vec3 oPerp = oc - u * glm::dot(oc, u);
    const float qa = glm::dot(dPerp, dPerp);
    // A ray along the core cannot cross the side, only the end balls.
    if (qa > kParallel) {
      const float qb = glm::dot(oPerp, dPerp);
      const float qc = glm::dot(oPerp, oPerp) - r * r;
      const float disc = qb * qb - qa * qc;
      // qc > 0 puts the origin outside the endless cylinder and qb < 0 means the ray closes in on
      // its axis. An origin within that cylinder but past an end can enter only through a ball.
      if (disc >= 0.0f && qc > 0.0f && qb < 0.0f) {
        const float t = qc / (std::sqrt(disc) - qb);
        const float along = glm::dot(oc + direction * t, u);
        // Hits beyond either end of the core are left to the balls.
        if (t >= 0.0f && along >= 0.0f && along <= length && (!found || t < best)) {
          found = true;
          best = t;
          bestNormal = glm::normalize(oPerp + dPerp * t);
        }
      }
    }
  }
  if (!found || best > maxDistance) return false;
  distance = best;
  normal = bestNormal;
  return true;
}

}  // namespace

bool hitShape(const WorldShape& shape, const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
              Vec3& normal) {
  return shape.isBox ? hitBox(shape, origin, direction, maxDistance, distance, normal)
                     : hitRounded(shape, origin, direction, maxDistance, distance, normal);
}

bool entersBox(const Vec3& boxMin, const Vec3& boxMax, const Vec3& origin, const Vec3& inverseDirection,
               float maxDistance, float& entry) {
  const Vec3 t1 = (boxMin - origin) * inverseDirection;
  const Vec3 t2 = (boxMax - origin) * inverseDirection;
  const Vec3 lo = glm::min(t1, t2);
  const Vec3 hi = glm::max(t1, t2);
  // Starting from 0 and maxDistance limits the overlap to the usable part of the ray. With faces
  // at 2 and 4 ahead along x and the other axes not limiting, enter is 2 and exit 4. entry is
  // written even on a miss.
  const float enter = std::max(std::max(lo.x, lo.y), std::max(lo.z, 0.0f));
  const float exit = std::min(std::min(hi.x, hi.y), std::min(hi.z, maxDistance));
  entry = enter;
  return enter <= exit;
}

Vec3 inverseOf(const Vec3& direction) {
  Vec3 inv;
  for (int i = 0; i < 3; ++i) {
    const float d = direction[i];
    // The floor keeps the reciprocal at 1e20 or less in size, well within a float, and copysign
    // keeps the sign of -0.0.
    const float safe = std::abs(d) < 1e-20f ? std::copysign(1e-20f, d) : d;
    inv[i] = 1.0f / safe;
  }
  return inv;
}

}  // namespace engine::ray

#include "engine/physics/ShapeContact.h"

#include <cmath>
#include <limits>

#include "engine/physics/ClosestPoints.h"

namespace engine::contact {

namespace {

constexpr float kTiny = 1e-6f;
// An edge-edge axis is taken over a face axis only when clearly shallower, so that
// resting boxes are pushed along a face rather than along a rounding artefact.
constexpr float kFacePreference = 0.999f;

Vec3 anyPerpendicular(const Vec3& v) {
  const Vec3 other = std::abs(v.x) < 0.9f ? axis::right : axis::up;
  return glm::normalize(glm::cross(v, other));
}

// A direction to separate two rounded segments whose cores meet.
Vec3 separatingFallback(const WorldShape& a, const WorldShape& b) {
  const Vec3 da = a.b - a.a;
  const Vec3 db = b.b - b.a;
  const Vec3 towardA = a.center - b.center;
  Vec3 n = glm::cross(da, db);
  if (glm::dot(n, n) > kTiny * kTiny) {
    n = glm::normalize(n);
  } else if (glm::dot(towardA, towardA) > kTiny * kTiny) {
    n = glm::normalize(towardA);
    // Along parallel segments the centres' offset may run along the cores: go sideways.
    if (glm::dot(da, da) > kTiny * kTiny && std::abs(glm::dot(n, glm::normalize(da))) > 0.999f) n = anyPerpendicular(da);
  } else if (glm::dot(da, da) > kTiny * kTiny) {
    n = anyPerpendicular(da);
  } else {
    n = axis::up;
  }
  return glm::dot(n, towardA) < 0.0f ? -n : n;
}

Penetration roundedRounded(const WorldShape& a, const WorldShape& b) {
  Vec3 onA;
  Vec3 onB;
  closest::betweenSegments(a.a, a.b, b.a, b.b, onA, onB);
  const Vec3 delta = onA - onB;
  const float d2 = glm::dot(delta, delta);
  const float reach = a.radius + b.radius;
  Penetration p;
  if (d2 > reach * reach) return p;
  const float d = std::sqrt(d2);
  p.overlapping = true;
  p.depth = reach - d;
  p.normal = d > kTiny ? delta / d : separatingFallback(a, b);
  return p;
}

// Projected half-size of a box along a unit direction.
float boxReach(const WorldShape& box, const Vec3& n) {
  return box.halfExtents.x * std::abs(glm::dot(n, box.axes[0])) +
         box.halfExtents.y * std::abs(glm::dot(n, box.axes[1])) +
         box.halfExtents.z * std::abs(glm::dot(n, box.axes[2]));
}

// Separating-axis search: keeps the axis with the least overlap. Returns false when the
// axis separates the shapes.
struct AxisSearch {
  Vec3 towardA;
  float best = std::numeric_limits<float>::max();
  Vec3 normal{0.0f, 1.0f, 0.0f};

  bool test(Vec3 n, float reachA, float reachB, float preference) {
    const float sep = glm::dot(towardA, n);
    const float overlap = reachA + reachB - std::abs(sep);
    if (overlap < 0.0f) return false;
    if (overlap < best * preference) {
      best = overlap;
      normal = sep < 0.0f ? -n : n;
    }
    return true;
  }
};

// A rounded segment (A) against a box (B).
Penetration roundedBox(const WorldShape& a, const WorldShape& box) {
  Vec3 onSeg;
  Vec3 onBox;
  const float d2 = closest::segmentToBox(box, a.a, a.b, onSeg, onBox);
  Penetration p;
  if (d2 > a.radius * a.radius) return p;
  p.overlapping = true;
  if (d2 > kTiny * kTiny) {
    const float d = std::sqrt(d2);
    p.depth = a.radius - d;
    p.normal = (onSeg - onBox) / d;
    return p;
  }
  // The core segment reaches into the box: the least push over the face axes of the box
  // and the axes across the segment and the box's edges.
  const Vec3 half = (a.b - a.a) * 0.5f;
  AxisSearch search{a.center - box.center};
  auto test = [&](const Vec3& n, float preference) {
    search.test(n, std::abs(glm::dot(half, n)) + a.radius, boxReach(box, n), preference);
  };
  for (const Vec3& ax : box.axes) test(ax, 1.0f);
  if (glm::dot(half, half) > kTiny * kTiny) {
    for (const Vec3& ax : box.axes) {
      const Vec3 c = glm::cross(half, ax);
      const float len2 = glm::dot(c, c);
      if (len2 > kTiny * kTiny) test(c / std::sqrt(len2), kFacePreference);
    }
  }
  p.depth = search.best;
  p.normal = search.normal;
  return p;
}

Penetration boxBox(const WorldShape& a, const WorldShape& b) {
  AxisSearch search{a.center - b.center};
  Penetration p;
  auto test = [&](const Vec3& n, float preference) { return search.test(n, boxReach(a, n), boxReach(b, n), preference); };
  for (const Vec3& ax : a.axes)
    if (!test(ax, 1.0f)) return p;
  for (const Vec3& ax : b.axes)
    if (!test(ax, 1.0f)) return p;
  for (const Vec3& ea : a.axes)
    for (const Vec3& eb : b.axes) {
      const Vec3 c = glm::cross(ea, eb);
      const float len2 = glm::dot(c, c);
      if (len2 <= kTiny * kTiny) continue;  // parallel edges: covered by the face axes
      if (!test(c / std::sqrt(len2), kFacePreference)) return p;
    }
  p.overlapping = true;
  p.depth = search.best;
  p.normal = search.normal;
  return p;
}

}  // namespace

Penetration between(const WorldShape& a, const WorldShape& b) {
  if (!a.isBox && !b.isBox) return roundedRounded(a, b);
  if (!a.isBox) return roundedBox(a, b);
  if (!b.isBox) {
    Penetration p = roundedBox(b, a);
    p.normal = -p.normal;
    return p;
  }
  return boxBox(a, b);
}

}  // namespace engine::contact

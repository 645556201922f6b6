/*
 * Finds nearest points by writing them as parameters along the segments and clamping these to
 * 0..1. Box questions are first turned into the box's own frame, where the box is a plain range on
 * each axis, and the answers are turned back. That keeps distances unchanged as long as the box's
 * axes are unit length and at right angles.
 */
#include "engine/physics/ClosestPoints.h"

#include <algorithm>

namespace engine::closest {

namespace {
constexpr float kTiny = 1e-12f;

// The box's frame: a point in box coordinates.
Vec3 toBox(const WorldShape& box, const Vec3& p) {
  const Vec3 d = p - box.center;
  return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}
Vec3 fromBox(const WorldShape& box, const Vec3& local) {
  return box.center + box.axes[0] * local.x + box.axes[1] * local.y + box.axes[2] * local.z;
}
}  // namespace

Vec3 onSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A segment this short counts as a point, which also avoids dividing by zero.
  if (len2 <= kTiny) return a;
  const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

void betweenSegments(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& on1, Vec3& on2) {
  const Vec3 d1 = q1 - p1;
  const Vec3 d2 = q2 - p2;
  const Vec3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= kTiny && e <= kTiny) {
    // both points
  } else if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      // Zero when the segments are parallel, and compared below relative to a * e so that the
      // segments' lengths do not affect the test.
      const float denom = a * e - b * b;
      // Parallel segments (denom 0): any s works; start from p1's end.
      s = denom > kTiny * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      // The best t for the s just chosen. If it falls outside 0..1 it is clamped, and s must then
      // be found again for that end of the second segment.
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  on1 = p1 + d1 * s;
  on2 = p2 + d2 * t;
}

Vec3 onBox(const WorldShape& box, const Vec3& p) {
  // Clamping moves a coordinate only where it lies outside, so a point inside the box comes back
  // as itself.
  const Vec3 local = glm::clamp(toBox(box, p), -box.halfExtents, box.halfExtents);
  return fromBox(box, local);
}

float segmentToBox(const WorldShape& box, const Vec3& a, const Vec3& b, Vec3& onSeg, Vec3& onBoxOut) {
  const Vec3 p = toBox(box, a);
  const Vec3 d = toBox(box, b) - p;
  const Vec3& h = box.halfExtents;

  // Where the segment crosses a face plane, the quadratic that describes the squared
  // distance changes; between those parameters it is one quadratic.
  float cuts[8];
  // Two ends and up to two planes on three axes can fill all eight places.
  int n = 0;
  cuts[n++] = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // A segment parallel to these faces does not cross them, and the division below would blow up.
    if (std::abs(d[i]) <= kTiny) continue;
    for (const float plane : {-h[i], h[i]}) {
      const float t = (plane - p[i]) / d[i];
      if (t > 0.0f && t < 1.0f) cuts[n++] = t;
    }
  }
  cuts[n++] = 1.0f;
  for (int i = 1; i < n; ++i)  // at most eight: sorted in place
    for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);

  auto distanceAt = [&](float t) {
    const Vec3 q = p + d * t;
    const Vec3 outside = q - glm::clamp(q, -h, h);
    return glm::dot(outside, outside);
  };
  float bestT = 0.0f;
  float best = distanceAt(0.0f);
  for (int k = 0; k + 1 < n; ++k) {
    const float t0 = cuts[k];
    const float t1 = cuts[k + 1];
    // No face plane is crossed within a piece, so its midpoint tells which axes are outside for
    // the whole of it.
    const Vec3 mid = p + d * ((t0 + t1) * 0.5f);
    // Sum over the axes on which the point is outside the slab: (p_i - bound + t d_i)^2.
    float qa = 0.0f;
    float qb = 0.0f;
    for (int i = 0; i < 3; ++i) {
      float bound = 0.0f;
      if (mid[i] > h[i]) bound = h[i];
      else if (mid[i] < -h[i]) bound = -h[i];
      else continue;
      qa += d[i] * d[i];
      qb += 2.0f * d[i] * (p[i] - bound);
    }
    // The quadratic's lowest point, held within the piece. With half extents 1, p = (-3, 2, 0) and
    // d = (6, 0, 0), the first piece has qa = 36 and qb = -24, so t = 1/3 and the squared distance
    // is 1. Where qa is about zero the distance hardly changes, and the start of the piece will
    // do.
    const float t = qa > kTiny ? std::clamp(-qb / (2.0f * qa), t0, t1) : t0;
    const float value = distanceAt(t);
    if (value < best) {
      best = value;
      bestT = t;
    }
  }
  // A piece treated as flat tries only its start, so the far end is tested on its own.
  const float last = distanceAt(1.0f);
  if (last < best) {
    best = last;
    bestT = 1.0f;
  }
  const Vec3 q = p + d * bestT;
  onSeg = fromBox(box, q);
  onBoxOut = fromBox(box, glm::clamp(q, -h, h));
  return best;
}

}  // namespace engine::closest

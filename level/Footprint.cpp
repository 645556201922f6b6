/*
 * Answers questions about a turned rectangle by moving points into its own frame. The constructor
 * makes two unit floor axes from the yaw, and toLocal projects onto them, so signedDistance and
 * crossedBy can treat the box as unturned and centred on the origin. bounds instead uses the axes
 * to find the box's reach in floor coordinates.
 */
#include "level/Footprint.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Rotation.h"

using engine::Vec2;
using engine::Vec3;

Footprint::Footprint(Vec2 center, Vec2 halfSize, float yawDegrees) : center_(center), half_(halfSize) {
  // The same turn the builder gives the box, so that the outline matches the collider.
  const engine::Quat turn = engine::rotation::fromEuler({0.0f, yawDegrees, 0.0f});
  const Vec3 r = turn * Vec3(1.0f, 0.0f, 0.0f);
  const Vec3 f = turn * Vec3(0.0f, 0.0f, 1.0f);
  right_ = {r.x, r.z};
  forward_ = {f.x, f.z};
}

Vec2 Footprint::toLocal(Vec2 p) const {
  const Vec2 d = p - center_;
  return {glm::dot(d, right_), glm::dot(d, forward_)};
}

float Footprint::signedDistance(Vec2 p) const {
  // With half size (2, 1), the local point (5, 5) gives q = (3, 4) and a distance of 5; the centre
  // gives q = (-2, -1) and -1, the depth to the nearest side.
  const Vec2 q = glm::abs(toLocal(p)) - half_;
  const float outside = glm::length(glm::max(q, Vec2(0.0f)));
  const float inside = std::min(std::max(q.x, q.y), 0.0f);
  return outside + inside;
}

bool Footprint::crossedBy(Vec2 a, Vec2 b) const {
  // Clip the segment against the slabs of the box, in the box's own frame.
  const Vec2 p = toLocal(a);
  const Vec2 d = toLocal(b) - p;
  float enter = 0.0f;
  float leave = 1.0f;
  for (int axis = 0; axis < 2; ++axis) {
    const float start = axis == 0 ? p.x : p.y;
    const float step = axis == 0 ? d.x : d.y;
    const float h = axis == 0 ? half_.x : half_.y;
    // Along this axis the segment hardly moves, and dividing by the step would blow up: it misses
    // if it starts on or beyond a side, otherwise this axis sets no limit.
    if (std::fabs(step) < 1e-9f) {
      if (std::fabs(start) >= h) return false;
      continue;
    }
    float t0 = (-h - start) / step;
    float t1 = (h - start) / step;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter >= leave) return false;
  }
  return leave - enter > 1e-6f;
}

void Footprint::bounds(float margin, Vec2& low, Vec2& high) const {
  const Vec2 extent = glm::abs(right_) * half_.x + glm::abs(forward_) * half_.y + Vec2(margin);
  low = center_ - extent;
  high = center_ + extent;
}

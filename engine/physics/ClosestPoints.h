#pragma once
// Closest points between points, segments and oriented boxes: the ground of the exact
// overlap and push-out tests.
#include "engine/math/Types.h"
#include "engine/physics/WorldShape.h"

namespace engine::closest {

// The point of segment a-b nearest to p.
Vec3 onSegment(const Vec3& p, const Vec3& a, const Vec3& b);

// The nearest points of segments p1-q1 and p2-q2 (either may be a single point).
void betweenSegments(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& on1, Vec3& on2);

// The point of a box (WorldShape with isBox) nearest to p; p itself when inside.
Vec3 onBox(const WorldShape& box, const Vec3& p);

// The nearest points of segment a-b and a box; returns their squared distance (0 when
// the segment touches or enters the box). Exact: the squared distance along the
// segment is a convex piecewise quadratic, minimised piece by piece.
float segmentToBox(const WorldShape& box, const Vec3& a, const Vec3& b, Vec3& onSeg, Vec3& onBoxOut);

}  // namespace engine::closest

#pragma once
// The outline of a box on the floor seen from above: a rectangle with a centre, a half
// size and a yaw, in floor coordinates (x, z). Walls and the bed's trigger volume are
// checked against it when a level is read: how far a point is from it, whether a point
// is inside, whether a straight line crosses it.
#include "engine/math/Types.h"

class Footprint {
public:
  Footprint(engine::Vec2 center, engine::Vec2 halfSize, float yawDegrees);

  // Distance from `p` to the rectangle; negative inside (minus the depth).
  float signedDistance(engine::Vec2 p) const;
  bool contains(engine::Vec2 p) const { return signedDistance(p) < 0.0f; }
  // Whether the segment from a to b passes through the inside (grazing an edge or a
  // corner does not count).
  bool crossedBy(engine::Vec2 a, engine::Vec2 b) const;
  // The smallest axis-aligned box around the rectangle grown by `margin`.
  void bounds(float margin, engine::Vec2& low, engine::Vec2& high) const;

private:
  engine::Vec2 toLocal(engine::Vec2 p) const;

  engine::Vec2 center_;
  engine::Vec2 half_;
  engine::Vec2 right_;    // the box's local x on the floor
  engine::Vec2 forward_;  // the box's local z on the floor
};

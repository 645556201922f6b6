#pragma once
// A wall as the autoplayer sees it: an upright box reduced to its rectangle on the floor,
// with the two questions the planning asks of it: does a body of some radius fit beside
// it, and does it stand between a buster's eye and a point.
#include "engine/math/Types.h"
#include "engine/physics/BoxCollider.h"

class WallBox {
public:
  WallBox(engine::Vec2 center, engine::Vec2 halfExtents, engine::Vec2 localX, engine::Vec2 localZ);
  // The box collider's rectangle on the floor, from its transform now.
  static WallBox fromCollider(const engine::BoxCollider& box);

  // Whether `p` is within `inflate` of the rectangle (a square-cornered widening).
  bool contains(engine::Vec2 p, float inflate = 0.0f) const;
  // Whether the segment from `a` to `b` passes through the rectangle shrunk by `shrink`.
  bool blocksSegment(engine::Vec2 a, engine::Vec2 b, float shrink = 0.0f) const;

  engine::Vec2 center() const { return center_; }
  engine::Vec2 halfExtents() const { return half_; }
  // Half the size of the axis-aligned box around the rectangle.
  engine::Vec2 boundsHalfExtents() const;

private:
  engine::Vec2 toLocal(engine::Vec2 p) const;

  engine::Vec2 center_;
  engine::Vec2 half_;
  engine::Vec2 axisX_;
  engine::Vec2 axisZ_;
};

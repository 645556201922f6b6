#pragma once
// An axis-aligned rectangle: a corner (x, y) and a size. In a UI rectangle's local space y
// points up, so (x, y) is the bottom-left corner.
#include "engine/math/Types.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  static Rect fromMinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Half-open: the bottom and left edges belong to the rectangle, the top and right ones
  // do not, so two rectangles that share an edge never both contain a point on it.
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine

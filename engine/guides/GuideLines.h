#pragma once
// The designer guides as straight segments in world space, which is all a renderer or a
// tool needs to draw them: a sphere is three circles (its horizontal one first, the two
// upright ones at half the colour's alpha), a box its
// twelve edges, a cone its base circle and four sides. Labels and the faces of solid boxes
// are left to the caller (labels(), solidFaces()).
#include <array>
#include <vector>

#include "engine/guides/GuideShape.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

struct GuideSegment {
  Vec3 from{0.0f};
  Vec3 to{0.0f};
  Color color;
};

class GuideLines {
public:
  static constexpr int kCircleSegments = 32;

  // Appends the shape's segments (none for a label).
  static void append(const GuideShape& shape, std::vector<GuideSegment>& out);
  // A solid box's six faces, four corners each, in world space.
  static std::array<std::array<Vec3, 4>, 6> solidFaces(const GuideShape& box);
};

}  // namespace engine

#pragma once
// One shape of the designer guides (Guides.h), in world space, as a component drew it.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

enum class GuideKind { Line, WireSphere, WireBox, SolidBox, WireCone, Label };

struct GuideShape {
  GuideKind kind = GuideKind::Line;
  Color color = Color::white();
  // The name of the object whose component drew it.
  std::string owner;
  // Line: its start. Sphere: the centre. Box: the centre. Cone: the apex. Label: where
  // its text stands.
  Vec3 from{0.0f};
  // Line: its end. Cone: the centre of its base.
  Vec3 to{0.0f};
  // Sphere: the radius. Cone: the radius of its base.
  float radius = 0.0f;
  // Boxes: the unit cube (corners at -0.5 and 0.5) to world space, which gives a box its
  // centre, size and turn.
  Mat4 box{1.0f};
  // Label: its text.
  std::string text;
};

}  // namespace engine

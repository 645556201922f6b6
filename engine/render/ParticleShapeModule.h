#pragma once
// Where particles are born and which way they start, in the system's own axes:
// - Point: at the origin, along +z;
// - Cone: on a disc of `radius` across the z axis, heading along +z tilted outward by up to
//   `angle` degrees (more at the rim);
// - Sphere: inside a ball of `radius`, heading outward.
#include <cstdint>

#include "engine/core/TypeBuilder.h"

namespace engine {

enum class ParticleShape : std::int32_t { Point = 0, Cone = 1, Sphere = 2 };

struct ParticleShapeModule {
  ParticleShape shape = ParticleShape::Cone;
  float angle = 25.0f;
  float radius = 1.0f;

  static void describe(TypeBuilder<ParticleShapeModule>& t) {
    t.field("shape", &ParticleShapeModule::shape)
        .field("angle", &ParticleShapeModule::angle)
        .field("radius", &ParticleShapeModule::radius);
  }
};

}  // namespace engine

#pragma once
// One live particle. Position and velocity are in the system's space (its object's, or the
// world's; see ParticleMainModule::simulationSpace).
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

struct Particle {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  Color color = Color::white();
  float size = 1.0f;
  float age = 0.0f;       // seconds lived
  float lifetime = 1.0f;  // seconds it lives in all

  float remainingLifetime() const { return lifetime - age; }
};

}  // namespace engine

#pragma once
// The main settings of a particle system: how long one loop lasts and whether it repeats,
// what a particle is born with, and how many may live at once.
#include <cstdint>

#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleRange.h"
#include "engine/render/ParticleStartColor.h"

namespace engine {

enum class ParticleSpace : std::int32_t {
  Local = 0,  // particles move with the system's object
  World = 1,  // particles stay where they were born
};

struct ParticleMainModule {
  float duration = 5.0f;  // seconds of one loop; at least 0.05
  bool looping = true;
  ParticleRange startLifetime = ParticleRange::constant(5.0f);  // seconds
  ParticleRange startSpeed = ParticleRange::constant(5.0f);     // units per second
  ParticleRange startSize = ParticleRange::constant(1.0f);      // world units
  ParticleStartColor startColor;
  float gravityModifier = 0.0f;  // times (0, -9.81, 0)
  ParticleSpace simulationSpace = ParticleSpace::Local;
  bool playOnAwake = true;
  int maxParticles = 1000;

  static void describe(TypeBuilder<ParticleMainModule>& t) {
    t.field("duration", &ParticleMainModule::duration)
        .field("looping", &ParticleMainModule::looping)
        .field("startLifetime", &ParticleMainModule::startLifetime)
        .field("startSpeed", &ParticleMainModule::startSpeed)
        .field("startSize", &ParticleMainModule::startSize)
        .field("startColor", &ParticleMainModule::startColor)
        .field("gravityModifier", &ParticleMainModule::gravityModifier)
        .field("simulationSpace", &ParticleMainModule::simulationSpace)
        .field("playOnAwake", &ParticleMainModule::playOnAwake)
        .field("maxParticles", &ParticleMainModule::maxParticles);
  }
};

}  // namespace engine

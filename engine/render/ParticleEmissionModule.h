#pragma once
// How many particles a playing system makes: a steady rate, and bursts at set times of each
// loop.
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleBurst.h"

namespace engine {

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;

  static void describe(TypeBuilder<ParticleEmissionModule>& t) {
    t.field("enabled", &ParticleEmissionModule::enabled)
        .field("rateOverTime", &ParticleEmissionModule::rateOverTime)
        .field("bursts", &ParticleEmissionModule::bursts);
  }
};

}  // namespace engine

#pragma once
// A burst: `count` particles at once, `time` seconds into each loop of the system, repeated
// `cycles` times `interval` seconds apart (a repeat that would fall at or past the end of
// the loop does not happen).
#include "engine/core/TypeBuilder.h"

namespace engine {

struct ParticleBurst {
  float time = 0.0f;
  int count = 30;
  int cycles = 1;
  float interval = 0.01f;

  static void describe(TypeBuilder<ParticleBurst>& t) {
    t.field("time", &ParticleBurst::time)
        .field("count", &ParticleBurst::count)
        .field("cycles", &ParticleBurst::cycles)
        .field("interval", &ParticleBurst::interval);
  }
};

}  // namespace engine

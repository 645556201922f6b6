#include "engine/audio/Envelope.h"

namespace engine {

namespace {
// 1 at x = 0 to 0 at x = 1, steep at first: a cheap stand-in for an exponential fall that,
// unlike one, arrives.
float fall(float x) {
  const float left = 1.0f - x;
  return left * left;
}
}  // namespace

float Envelope::heldLevel(float t) const {
  if (t < attack) return t / attack;
  const float intoDecay = t - attack;
  if (intoDecay < decay) return sustain + (1.0f - sustain) * fall(intoDecay / decay);
  return sustain;
}

float Envelope::level(float t, float held) const {
  if (t < 0.0f) return 0.0f;
  if (t < held) return heldLevel(t);
  const float intoRelease = t - held;
  if (intoRelease >= release) return 0.0f;
  return heldLevel(held) * fall(intoRelease / release);
}

}  // namespace engine

#include "engine/audio/Oscillator.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// The correction to a unit jump at phase 0, for a phase `t` within one step `dt` of it.
float polyBlep(float t, float dt) {
  if (t < dt) {
    const float x = t / dt;
    return x + x - x * x - 1.0f;
  }
  if (t > 1.0f - dt) {
    const float x = (t - 1.0f) / dt;
    return x * x + x + x + 1.0f;
  }
  return 0.0f;
}

float wrap(float phase) { return phase - std::floor(phase); }
}  // namespace

Oscillator::Oscillator(Waveform waveform, float duty, std::uint32_t seed)
    : waveform_(waveform), duty_(duty), noise_(seed != 0 ? seed : 0x9e3779b9u) {}

float Oscillator::noise() {
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  // The top 24 bits, as a float in -1..1.
  return static_cast<float>(noise_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

float Oscillator::next(float cyclesPerSample) {
  const float t = phase_;
  const float dt = cyclesPerSample;
  float value = 0.0f;
  switch (waveform_) {
    case Waveform::Sine: value = std::sin(2.0f * std::numbers::pi_v<float> * t); break;
    case Waveform::Saw: value = 2.0f * t - 1.0f - polyBlep(t, dt); break;
    case Waveform::Square:
      value = (t < duty_ ? 1.0f : -1.0f) + polyBlep(t, dt) - polyBlep(wrap(t - duty_ + 1.0f), dt);
      break;
    // A quarter cycle on, so that it starts at 0 rising, like the sine.
    case Waveform::Triangle: value = 1.0f - 4.0f * std::fabs(wrap(t + 0.25f) - 0.5f); break;
    case Waveform::Noise: value = noise(); break;
  }
  phase_ = wrap(phase_ + dt);
  return value;
}

}  // namespace engine

#pragma once
// One oscillator of the clip synthesiser, sample by sample: a phase that advances by
// frequency / rate each sample. Square and saw are band-limited at their jumps (a polynomial
// correction over one sample on either side), so high notes do not fold back into harsh
// low tones; the triangle's corners are soft enough as they are.
#include <cstdint>

#include "engine/audio/Waveform.h"

namespace engine {

class Oscillator {
public:
  Oscillator(Waveform waveform, float duty, std::uint32_t seed);

  // The next sample, -1 to 1, at this frequency (Hz) as a share of the sample rate.
  float next(float cyclesPerSample);

private:
  float noise();

  Waveform waveform_;
  float duty_;
  float phase_ = 0.0f;      // 0 to 1
  std::uint32_t noise_;     // xorshift state, never 0
};

}  // namespace engine

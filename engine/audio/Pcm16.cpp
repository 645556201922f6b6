#include "engine/audio/Pcm16.h"

#include <cmath>

namespace engine {

std::int16_t toPcm16(float sample) {
  if (std::isnan(sample)) return 0;
  // Scaled by 32768 so that fromPcm16 is its exact inverse; +1.0 lands on 32767.
  const float scaled = std::round(sample * 32768.0f);
  if (scaled >= 32767.0f) return 32767;
  if (scaled <= -32768.0f) return -32768;
  return static_cast<std::int16_t>(scaled);
}

std::vector<std::int16_t> toPcm16(std::span<const float> samples) {
  std::vector<std::int16_t> out;
  out.reserve(samples.size());
  for (float s : samples) out.push_back(toPcm16(s));
  return out;
}

float fromPcm16(std::int16_t sample) { return static_cast<float>(sample) / 32768.0f; }

}  // namespace engine

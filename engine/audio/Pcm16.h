#pragma once
// 16-bit PCM, the sample format every sound device takes: float samples in -1..1 to signed
// 16-bit integers and back. Values outside -1..1 are held at the ends (a clipped sample,
// never a wrapped one); a value that is not a number becomes silence.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

std::int16_t toPcm16(float sample);
std::vector<std::int16_t> toPcm16(std::span<const float> samples);
// Exactly representable: toPcm16(fromPcm16(v)) == v for every 16-bit value.
float fromPcm16(std::int16_t sample);

}  // namespace engine

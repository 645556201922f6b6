#pragma once
// The shapes an oscillator makes. Noise ignores the frequency: white noise, seeded, so the
// same tone always makes the same samples.
#include <string_view>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

std::string_view toString(Waveform waveform);

}  // namespace engine

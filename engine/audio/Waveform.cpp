/*
 * Gives each waveform its lower-case name; a value outside the enumerators falls past the switch
 * to "unknown".
 */
#include "engine/audio/Waveform.h"

namespace engine {

std::string_view toString(Waveform waveform) {
  switch (waveform) {
    case Waveform::Sine: return "sine";
    case Waveform::Square: return "square";
    case Waveform::Triangle: return "triangle";
    case Waveform::Saw: return "saw";
    case Waveform::Noise: return "noise";
  }
  return "unknown";
}

}  // namespace engine

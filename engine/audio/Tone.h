#pragma once
// One note for the clip synthesiser (see ClipSynth.h): an oscillator shaped by an envelope,
// with an optional pitch sweep and an optional low-pass sweep, placed in time within the clip.
//
//   Tone zap;
//   zap.waveform = Waveform::Square;
//   zap.frequency = 1800.0f;          // Hz at the start...
//   zap.endFrequency = 220.0f;        // ...gliding to this by the tone's end (0: no sweep)
//   zap.hold = 0.12f;                 // seconds before the release starts
//   zap.envelope = {0.002f, 0.05f, 0.4f, 0.06f};
//   zap.volume = 0.5f;
#include <cstdint>

#include "engine/audio/Envelope.h"
#include "engine/audio/Waveform.h"

namespace engine {

struct Tone {
  Waveform waveform = Waveform::Sine;
  float frequency = 440.0f;     // Hz at the start (not read for noise)
  float endFrequency = 0.0f;    // Hz at the end of the release; 0 keeps `frequency`
  float duty = 0.5f;            // square only: the share of each cycle spent high, 0 to 1 exclusive
  float start = 0.0f;           // seconds into the clip
  float hold = 0.1f;            // seconds from the start to the release
  Envelope envelope{};
  float volume = 0.5f;          // peak level before mixing, 0 or more
  // One-pole low-pass cutoff in Hz, gliding from `cutoff` to `endCutoff` over the tone (0 for
  // either: no filter, or no sweep). Softens square and saw edges and colours noise.
  float cutoff = 0.0f;
  float endCutoff = 0.0f;
  std::uint32_t seed = 1;       // noise only: different seeds, different (but fixed) noise

  // Seconds from the start of the clip to the tone's silence.
  float end() const { return start + envelope.length(hold); }
};

}  // namespace engine

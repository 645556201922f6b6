#pragma once
// Sound effects made by code: tones (Tone.h: an oscillator, an envelope, pitch and filter
// sweeps) mixed into one mono clip, written as 16-bit samples. The same tones always make
// the same samples, on every machine, so a clip needs no file.
//
//   ClipSynth synth;                              // 22 050 samples a second, mono
//   Tone blip;                                    // a sine at 440 Hz, 0.1 s, a short release
//   blip.frequency = 880.0f;
//   synth.add(blip);
//   blip.start = 0.08f;                           // a second note, 80 ms later
//   blip.frequency = 1320.0f;
//   synth.add(blip);
//   synth.writeTo(assets.create<AudioClip>("Blip"));
//
// Mixing adds the tones; writing scales the whole mix down when its loudest sample would
// pass `peak` (never up), so a busy mix is quieter rather than clipped. The clip is as long
// as its last tone's release, so every clip ends in silence; extendTo() adds more.
//
// A tone whose numbers make no sense (a frequency that is not positive or at or above half
// the sample rate, a negative or non-finite time or volume, a duty outside 0..1, a tone that
// ends more than kMaxSeconds in) is refused with an error line naming the field, and the mix
// stays as it was.
#include <cstdint>
#include <vector>

#include "engine/audio/Tone.h"

namespace engine {

class AudioClip;

class ClipSynth {
public:
  static constexpr int kDefaultSampleRate = 22050;
  static constexpr float kDefaultPeak = 0.89f;   // about 1 dB below full scale
  static constexpr float kMaxSeconds = 30.0f;

  // A rate below 8 000 or above 192 000 samples a second is taken as the default, with an
  // error line.
  explicit ClipSynth(int sampleRate = kDefaultSampleRate);

  int sampleRate() const { return rate_; }
  bool add(const Tone& tone);
  // Makes the clip last at least this long (silence after the last tone).
  void extendTo(float seconds);
  void clear() { mix_.clear(); }

  std::size_t frameCount() const { return mix_.size(); }
  float length() const;
  // The mix before any scaling: may pass 1 where tones pile up.
  const std::vector<float>& mix() const { return mix_; }
  // The loudest sample of the mix, as a magnitude.
  float mixPeak() const;

  // The mix scaled down to `peak` if it is louder (peak is held within 0..1).
  std::vector<std::int16_t> pcm16(float peak = kDefaultPeak) const;
  // The same samples into the clip, as floats that are exactly those 16-bit values.
  bool writeTo(AudioClip& clip, float peak = kDefaultPeak) const;

private:
  bool check(const Tone& tone) const;

  int rate_;
  std::vector<float> mix_;
};

}  // namespace engine

/*
 * Renders tones into a mono float mix and converts it to 16-bit samples. add() checks a tone
 * before touching the mix, then runs oscillator, optional low-pass filter and envelope for each
 * sample and sums the result into mix_. pcm16() scales and rounds into a new vector, which
 * writeTo() turns back into floats for the clip. The mix itself is never scaled, so more tones can
 * be added after writing.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Oscillator.h"
#include "engine/audio/Pcm16.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
bool finite(float v) { return std::isfinite(v); }

bool refuse(const std::string& why) {
  Log::error("clip synth: " + why + "; the tone is left out");
  return false;
}

// The per-sample factor that takes `from` to `to` in `steps` equal ratios.
float glide(float from, float to, std::size_t steps) {
  // A factor of 1 holds the value steady, so an end value of 0 means no sweep.
  if (to <= 0.0f || from <= 0.0f || steps == 0) return 1.0f;
  // From 400 to 100 in 2 steps the factor is 0.5: 400, 200, 100. add() passes its sample count as
  // steps, so its last sample is one step short of the target.
  return std::pow(to / from, 1.0f / static_cast<float>(steps));
}
}  // namespace

ClipSynth::ClipSynth(int sampleRate) : rate_(sampleRate) {
  if (sampleRate < 8000 || sampleRate > 192000) {
    Log::error("clip synth: a sample rate of " + std::to_string(sampleRate) + " is outside 8000..192000; using " +
               std::to_string(kDefaultSampleRate));
    rate_ = kDefaultSampleRate;
  }
}

float ClipSynth::length() const { return static_cast<float>(mix_.size()) / static_cast<float>(rate_); }

bool ClipSynth::check(const Tone& t) const {
  const float nyquist = static_cast<float>(rate_) / 2.0f;
  auto frequencyOk = [&](float f) { return finite(f) && f > 0.0f && f < nyquist; };
  // Noise ignores its frequency, so any value passes for it.
  if (t.waveform != Waveform::Noise) {
    if (!frequencyOk(t.frequency))
      return refuse("frequency " + std::to_string(t.frequency) + " Hz is not between 0 and " + std::to_string(nyquist));
    if (t.endFrequency != 0.0f && !frequencyOk(t.endFrequency))
      return refuse("endFrequency " + std::to_string(t.endFrequency) + " Hz is not between 0 and " +
                    std::to_string(nyquist));
  }
  // Checked for every waveform, though the oscillator uses duty for Square alone.
  if (!finite(t.duty) || t.duty <= 0.0f || t.duty >= 1.0f) return refuse("duty must lie strictly between 0 and 1");
  const Envelope& e = t.envelope;
  const struct {
    const char* name;
    float value;
  } times[] = {{"start", t.start}, {"hold", t.hold}, {"attack", e.attack}, {"decay", e.decay}, {"release", e.release},
               {"volume", t.volume}, {"cutoff", t.cutoff}, {"endCutoff", t.endCutoff}};
  // Zero is allowed: a cutoff of 0 turns the filter off, and an endCutoff of 0 keeps the cutoff
  // constant.
  for (const auto& [name, value] : times)
    if (!finite(value) || value < 0.0f) return refuse(std::string(name) + " must be a number of 0 or more");
  if (!finite(e.sustain) || e.sustain < 0.0f || e.sustain > 1.0f) return refuse("sustain must lie within 0..1");
  if (t.end() > kMaxSeconds) return refuse("the tone ends after " + std::to_string(kMaxSeconds) + " s");
  return true;
}

bool ClipSynth::add(const Tone& tone) {
  if (!check(tone)) return false;
  const auto rate = static_cast<float>(rate_);
  // Both ends rounded from clip time, so that tones placed back to back meet exactly.
  const auto first = static_cast<std::size_t>(std::lround(tone.start * rate));
  const auto last = static_cast<std::size_t>(std::lround(tone.end() * rate));
  // A tone too short to cover a frame is accepted and adds nothing.
  if (last <= first) return true;
  const std::size_t count = last - first;
  // Grows the mix but never shortens it; a gap before the tone is filled with silence.
  if (mix_.size() < first + count) mix_.resize(first + count, 0.0f);

  Oscillator osc(tone.waveform, tone.duty, tone.seed);
  float frequency = tone.frequency;
  const float frequencyStep = glide(tone.frequency, tone.endFrequency, count);
  const bool filtered = tone.cutoff > 0.0f;
  float cutoff = tone.cutoff;
  const float cutoffStep = glide(tone.cutoff, tone.endCutoff, count);
  float low = 0.0f;
  const float twoPiOverRate = 2.0f * std::numbers::pi_v<float> / rate;
  // The envelope's last sample is its end: with count samples, sample count - 1 sits at the
  // end of the release, where the level is 0.
  const float secondsPerSample = count > 1 ? tone.envelope.length(tone.hold) / static_cast<float>(count - 1) : 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    float value = osc.next(frequency / rate);
    if (filtered) {
      // One-pole low-pass: `a` is the share of the gap to the input closed in each sample. A
      // cutoff of 1000 Hz at a rate of 22050 gives about 0.25. The cap at half the rate keeps `a`
      // below 0.96 however far the cutoff sweeps up.
      const float a = 1.0f - std::exp(-twoPiOverRate * std::min(cutoff, rate / 2.0f));
      low += a * (value - low);
      value = low;
    }
    const float level = tone.envelope.level(static_cast<float>(i) * secondsPerSample, tone.hold);
    mix_[first + i] += value * level * tone.volume;
    // Stepped after use, so the first sample has exactly the starting frequency and cutoff.
    frequency *= frequencyStep;
    cutoff *= cutoffStep;
  }
  return true;
}

void ClipSynth::extendTo(float seconds) {
  if (!finite(seconds) || seconds < 0.0f || seconds > kMaxSeconds) {
    Log::error("clip synth: cannot extend a clip to " + std::to_string(seconds) + " s");
    return;
  }
  const auto frames = static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate_)));
  // A length shorter than the mix changes nothing, so tones are not cut off.
  if (frames > mix_.size()) mix_.resize(frames, 0.0f);
}

float ClipSynth::mixPeak() const {
  float peak = 0.0f;
  for (float s : mix_) peak = std::max(peak, std::fabs(s));
  return peak;
}

std::vector<std::int16_t> ClipSynth::pcm16(float peak) const {
  // A NaN or infinite peak falls back to the default instead of reaching the clamp.
  const float target = finite(peak) ? std::clamp(peak, 0.0f, 1.0f) : kDefaultPeak;
  const float loudest = mixPeak();
  // A loudest sample of 1.78 against a target of 0.89 gives 0.5. The comparison also prevents
  // dividing by zero: a silent mix is never louder than the target, so it keeps a scale of 1.
  const float scale = loudest > target ? target / loudest : 1.0f;
  std::vector<std::int16_t> out;
  out.reserve(mix_.size());
  for (float s : mix_) out.push_back(toPcm16(s * scale));
  return out;
}

bool ClipSynth::writeTo(AudioClip& clip, float peak) const {
  const std::vector<std::int16_t> pcm = pcm16(peak);
  std::vector<float> samples;
  samples.reserve(pcm.size());
  for (std::int16_t s : pcm) samples.push_back(fromPcm16(s));
  return clip.setSamples(std::move(samples), 1, rate_);
}

}  // namespace engine

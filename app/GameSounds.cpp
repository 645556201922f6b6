#include "app/GameSounds.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/log/Log.h"

using engine::ClipSynth;
using engine::Envelope;
using engine::Tone;
using engine::Waveform;

namespace {

// Equal-tempered pitches of the notes the tunes use.
constexpr float kC4 = 261.63f;
constexpr float kEb4 = 311.13f;
constexpr float kG4 = 392.00f;
constexpr float kC5 = 523.25f;
constexpr float kE5 = 659.26f;
constexpr float kG5 = 783.99f;
constexpr float kC6 = 1046.50f;

Tone tone(Waveform waveform, float frequency, float start, float hold, Envelope envelope, float volume) {
  Tone t;
  t.waveform = waveform;
  t.frequency = frequency;
  t.start = start;
  t.hold = hold;
  t.envelope = envelope;
  t.volume = volume;
  return t;
}

// A short sine that rises a fifth, with its octave on top: a soft, round press.
void joystickPress(ClipSynth& s) {
  Tone body = tone(Waveform::Sine, 660.0f, 0.0f, 0.03f, {0.004f, 0.03f, 0.5f, 0.05f}, 0.5f);
  body.endFrequency = 990.0f;
  s.add(body);
  Tone air = body;
  air.waveform = Waveform::Triangle;
  air.frequency = 1320.0f;
  air.endFrequency = 1980.0f;
  air.volume = 0.12f;
  s.add(air);
}

// A square diving from high to low through a closing filter, over a click of noise.
void shot(ClipSynth& s) {
  Tone zap = tone(Waveform::Square, 1900.0f, 0.0f, 0.09f, {0.002f, 0.06f, 0.5f, 0.08f}, 0.45f);
  zap.endFrequency = 180.0f;
  zap.duty = 0.3f;
  zap.cutoff = 6000.0f;
  zap.endCutoff = 900.0f;
  s.add(zap);
  Tone edge = zap;
  edge.waveform = Waveform::Saw;
  edge.frequency = 1425.0f;
  edge.endFrequency = 135.0f;
  edge.volume = 0.2f;
  s.add(edge);
  Tone click = tone(Waveform::Noise, 1.0f, 0.0f, 0.004f, {0.001f, 0.01f, 0.3f, 0.02f}, 0.3f);
  click.cutoff = 5000.0f;
  click.seed = 7;
  s.add(click);
}

// A tritone struck hard over a low saw, sagging as it dies: the moment the ghost is caught.
void caught(ClipSynth& s) {
  const Envelope stab{0.003f, 0.25f, 0.25f, 0.3f};
  Tone low = tone(Waveform::Saw, 110.0f, 0.0f, 0.3f, stab, 0.35f);
  low.endFrequency = 98.0f;
  low.cutoff = 1800.0f;
  low.endCutoff = 400.0f;
  s.add(low);
  Tone mid = tone(Waveform::Square, 440.0f, 0.0f, 0.3f, stab, 0.22f);
  mid.endFrequency = 392.0f;
  mid.cutoff = 3000.0f;
  mid.endCutoff = 700.0f;
  s.add(mid);
  Tone high = tone(Waveform::Triangle, 622.25f, 0.0f, 0.3f, stab, 0.3f);
  high.endFrequency = 554.37f;
  s.add(high);
  Tone crack = tone(Waveform::Noise, 1.0f, 0.0f, 0.01f, {0.001f, 0.03f, 0.2f, 0.05f}, 0.35f);
  crack.cutoff = 3500.0f;
  crack.seed = 11;
  s.add(crack);
}

// A sine dropping fast through the low end, with a dull knock of filtered noise on top.
void reaperHit(ClipSynth& s) {
  Tone drum = tone(Waveform::Sine, 170.0f, 0.0f, 0.05f, {0.002f, 0.08f, 0.3f, 0.09f}, 0.9f);
  drum.endFrequency = 45.0f;
  s.add(drum);
  Tone knock = tone(Waveform::Noise, 1.0f, 0.0f, 0.01f, {0.001f, 0.03f, 0.2f, 0.04f}, 0.5f);
  knock.cutoff = 1200.0f;
  knock.endCutoff = 300.0f;
  knock.seed = 23;
  s.add(knock);
}

// Noise swelling and falling as its filter closes, with a ghostly sine sliding down under it.
void reaperDeath(ClipSynth& s) {
  Tone wind = tone(Waveform::Noise, 1.0f, 0.0f, 0.55f, {0.12f, 0.3f, 0.6f, 0.45f}, 0.6f);
  wind.cutoff = 5000.0f;
  wind.endCutoff = 220.0f;
  wind.seed = 5;
  s.add(wind);
  Tone wail = tone(Waveform::Sine, 880.0f, 0.02f, 0.5f, {0.08f, 0.3f, 0.6f, 0.4f}, 0.3f);
  wail.endFrequency = 90.0f;
  s.add(wail);
  Tone echo = wail;
  echo.waveform = Waveform::Triangle;
  echo.frequency = 1320.0f;
  echo.endFrequency = 135.0f;
  echo.volume = 0.12f;
  s.add(echo);
}

// A bright plucked arpeggio up the major chord, its top note held and ringing.
void win(ClipSynth& s) {
  const float notes[] = {kC5, kE5, kG5, kC6};
  const Envelope pluck{0.004f, 0.09f, 0.45f, 0.12f};
  for (std::size_t i = 0; i < 4; ++i) {
    const bool last = i == 3;
    const float at = 0.09f * static_cast<float>(i);
    const float hold = last ? 0.32f : 0.08f;
    Tone lead = tone(Waveform::Square, notes[i], at, hold, pluck, 0.22f);
    lead.duty = 0.25f;
    lead.cutoff = 4500.0f;
    s.add(lead);
    Tone sweet = tone(Waveform::Triangle, notes[i] * 2.0f, at, hold, pluck, 0.18f);
    s.add(sweet);
  }
  Tone shimmer = tone(Waveform::Sine, kC6 * 1.5f, 0.27f, 0.3f, {0.02f, 0.2f, 0.4f, 0.25f}, 0.1f);
  s.add(shimmer);
}

// Down the minor chord in slow steps, the last note drooping flat as it fades.
void lose(ClipSynth& s) {
  const float notes[] = {kG4, kEb4, kC4};
  const Envelope soft{0.01f, 0.12f, 0.55f, 0.18f};
  for (std::size_t i = 0; i < 3; ++i) {
    const bool last = i == 2;
    const float at = 0.2f * static_cast<float>(i);
    const float hold = last ? 0.4f : 0.17f;
    Tone voice = tone(Waveform::Triangle, notes[i], at, hold, last ? Envelope{0.01f, 0.2f, 0.5f, 0.3f} : soft, 0.42f);
    if (last) voice.endFrequency = notes[i] * 0.94f;
    s.add(voice);
    Tone under = tone(Waveform::Sine, notes[i] / 2.0f, at, hold, soft, 0.3f);
    if (last) under.endFrequency = notes[i] * 0.47f;
    s.add(under);
  }
}

}  // namespace

bool GameSounds::make(std::string_view name, engine::AudioClip& clip) {
  ClipSynth synth(kSampleRate);
  if (name == kJoystickPress) joystickPress(synth);
  else if (name == kShot) shot(synth);
  else if (name == kCatch) caught(synth);
  else if (name == kReaperHit) reaperHit(synth);
  else if (name == kReaperDeath) reaperDeath(synth);
  else if (name == kWin) win(synth);
  else if (name == kLose) lose(synth);
  else {
    engine::Log::error("game sounds: there is no sound named '" + std::string(name) + "'");
    return false;
  }
  return synth.writeTo(clip);
}

GameSounds::Attached GameSounds::attach(engine::AssetStore& assets) {
  Attached result;
  for (std::string_view name : kNames) {
    engine::Asset* found = assets.find(name);
    auto* clip = dynamic_cast<engine::AudioClip*>(found);
    if (found != nullptr && clip == nullptr) {
      engine::Log::warning("game sounds: the asset '" + std::string(name) + "' is not an audio clip; it keeps no sound");
      ++result.skipped;
      continue;
    }
    if (clip == nullptr) {
      clip = &assets.create<engine::AudioClip>(std::string(name));
      ++result.created;
    } else {
      ++result.filled;
    }
    // Made when first played: the seven together would hold up the first frame.
    clip->setSamplesLater([name](engine::AudioClip& c) { make(name, c); });
  }
  return result;
}

/*
 * Checks tone synthesis from single numbers up to a finished clip. Envelope levels and the 16-bit
 * conversion are tested alone first, because the later tests lean on both. Tones are then added to
 * a synthesizer and read back as a float mix or as 16-bit samples, and judged by properties such
 * as zero crossings, peaks and step sizes instead of stored waveforms. The last tests cover
 * refused input, the fallback rate and the writing of samples into an audio clip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/Pcm16.h"
#include "engine/binding/AssetStore.h"
#include "engine/log/LogCapture.h"

namespace engine {
namespace {

// The tests below count on this being 22050: 2205 Hz then has ten samples a cycle, and 11025 Hz is
// exactly half the rate and so refused. Another default would change both.
constexpr int kRate = ClipSynth::kDefaultSampleRate;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A steady tone: full level for `seconds`, no attack, no release.
Tone steady(Waveform waveform, float frequency, float seconds) {
  Tone t;
  t.waveform = waveform;
  t.frequency = frequency;
  t.hold = seconds;
  // In order: attack, decay, sustain, release. With no attack or release the tone starts at full
  // level and is cut off at the end of its hold, so tests that need a soft end set a release
  // themselves.
  t.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  t.volume = 0.5f;
  return t;
}

// Upward crossings of zero: one per cycle of any of the periodic shapes.
int risingCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  // A wave whose first sample is exactly zero has no negative sample before it, so its first rise
  // is not counted. The count can be one short of the true number of cycles, which the callers'
  // tolerances allow for.
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i)
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++n;
  return n;
}

// Each sample is widened to int before abs, since the magnitude of -32768 does not fit in 16 bits.
// The result can therefore be 32768, one more than the largest positive sample.
int peakOf(const std::vector<std::int16_t>& pcm) {
  int peak = 0;
  for (std::int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(EnvelopeTest, RisesDecaysSustainsAndReleasesToSilence) {
  const Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
  struct Case {
    float t, held, level;
  };
  // Decay and release follow the square of the fraction still to go, not a straight line. Half-way
  // down the decay the level is 0.5 + 0.5 * 0.25 = 0.625, and half-way through the release it is
  // 0.5 * 0.25 = 0.125. A note let go at 0.05 s falls from the 0.5 it had reached, not from the
  // sustain level, so 0.2 s later it is at 0.125 as well.
  const Case cases[] = {
      {-1.0f, 0.6f, 0.0f},    // before the note
      {0.0f, 0.6f, 0.0f},     {0.05f, 0.6f, 0.5f}, {0.1f, 0.6f, 1.0f},  // attack
      {0.2f, 0.6f, 0.625f},                                               // half-way down the decay
      {0.3f, 0.6f, 0.5f},     {0.55f, 0.6f, 0.5f},                        // sustain
      {0.6f, 0.6f, 0.5f},     {0.8f, 0.6f, 0.125f},                       // release
      {1.0f, 0.6f, 0.0f},     {5.0f, 0.6f, 0.0f},                         // silence after it
      {0.05f, 0.05f, 0.5f},   {0.25f, 0.05f, 0.125f},                     // released mid-attack
  };
  for (const Case& c : cases)
    EXPECT_NEAR(e.level(c.t, c.held), c.level, 1e-5f) << "t " << c.t << " held " << c.held;
  // The time held plus the release: 0.6 + 0.4.
  EXPECT_FLOAT_EQ(e.length(0.6f), 1.0f);

  const Envelope instant{0.0f, 0.0f, 0.8f, 0.0f};  // zero-length stages are steps, not NaNs
  EXPECT_FLOAT_EQ(instant.level(0.0f, 1.0f), 0.8f);
  EXPECT_FLOAT_EQ(instant.level(1.0f, 1.0f), 0.0f);
}

TEST(Pcm16Test, RoundTripsEvery16BitValueAndHoldsTheEnds) {
  // The counter is an int because a 16-bit one could never pass 32767 and end the loop. ASSERT
  // stops at the first mismatch instead of printing up to 65536 of them.
  for (int v = -32768; v <= 32767; ++v) {
    const auto s = static_cast<std::int16_t>(v);
    ASSERT_EQ(toPcm16(fromPcm16(s)), s) << v;
  }
  // The 16-bit range is lopsided: +1 would need 32768, which does not fit, so it is held at 32767,
  // while -1 reaches -32768 exactly. NaN needs its own answer because converting it to an integer
  // is undefined in C++.
  EXPECT_EQ(toPcm16(1.0f), 32767);
  EXPECT_EQ(toPcm16(1.7f), 32767);
  EXPECT_EQ(toPcm16(-1.0f), -32768);
  EXPECT_EQ(toPcm16(-kInf), -32768);
  EXPECT_EQ(toPcm16(kNaN), 0);
}

TEST(ClipSynthTest, TheClipLastsUntilItsLastToneIsSilent) {
  ClipSynth synth;
  // Start 0.25 s, hold 0.5 s and release 0.25 s add up to 1.0 s, which is why the frame count
  // below equals the sample rate.
  Tone late = steady(Waveform::Sine, 440.0f, 0.5f);
  late.start = 0.25f;
  late.envelope.release = 0.25f;
  ASSERT_TRUE(synth.add(late));
  ASSERT_TRUE(synth.add(steady(Waveform::Square, 220.0f, 0.1f)));  // a shorter one changes nothing
  EXPECT_EQ(synth.frameCount(), static_cast<std::size_t>(kRate));
  EXPECT_FLOAT_EQ(synth.length(), 1.0f);
  // Before the late tone, only the short one: silence between them.
  EXPECT_EQ(synth.mix()[static_cast<std::size_t>(kRate / 5)], 0.0f);
  synth.extendTo(1.5f);
  EXPECT_FLOAT_EQ(synth.length(), 1.5f);
  synth.extendTo(0.5f);  // never shortens
  EXPECT_FLOAT_EQ(synth.length(), 1.5f);
}

TEST(ClipSynthTest, EachShapeCyclesAtItsFrequency) {
  for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
    for (float hz : {110.0f, 441.0f, 2205.0f}) {
      ClipSynth synth;
      ASSERT_TRUE(synth.add(steady(w, hz, 1.0f)));
      const int cycles = risingCrossings(synth.mix(), 0, synth.frameCount());
      // The tolerance of two covers a cycle lost at the start, where the wave may sit on zero, and
      // one lost at the end.
      EXPECT_NEAR(cycles, hz, 2.0) << toString(w) << " at " << hz << " Hz";
      EXPECT_LE(synth.mixPeak(), 0.5f * 1.1f) << toString(w);  // the band-limiting overshoots a little
      // (At 10 samples a cycle the samples miss the crests, so the level is read lower down.)
      if (hz < 1000.0f) {
        EXPECT_GE(synth.mixPeak(), 0.5f * 0.9f) << toString(w);
      }
    }
  }
}

TEST(ClipSynthTest, APitchSweepGlidesFromTheFirstFrequencyToTheLast) {
  ClipSynth synth;
  Tone sweep = steady(Waveform::Sine, 200.0f, 1.0f);
  sweep.endFrequency = 800.0f;
  ASSERT_TRUE(synth.add(sweep));
  // At time t the pitch is 200 * 4^t Hz, so the first tenth centres on t = 0.05 with about 214 Hz,
  // or 21.4 cycles, and the last on t = 0.95 with about 746 Hz, or 74.6 cycles. A sweep with equal
  // steps in Hz would give 23 and 77, both outside the tolerance of 1.5.
  const std::size_t tenth = static_cast<std::size_t>(kRate / 10);
  // Equal ratios per step: the pitch at the middle of the first and last tenth.
  EXPECT_NEAR(risingCrossings(synth.mix(), 0, tenth), 200.0 * std::pow(4.0, 0.05) / 10.0, 1.5);
  EXPECT_NEAR(risingCrossings(synth.mix(), synth.frameCount() - tenth, synth.frameCount()),
              200.0 * std::pow(4.0, 0.95) / 10.0, 1.5);
}

TEST(ClipSynthTest, ALowPassTakesTheEdgeOffASquare) {
  ClipSynth plain;
  ClipSynth soft;
  Tone square = steady(Waveform::Square, 300.0f, 0.2f);
  square.envelope.release = 0.05f;
  ASSERT_TRUE(plain.add(square));
  // The two tones differ only in this cutoff, so the difference in step size comes from the filter
  // alone.
  square.cutoff = 600.0f;
  ASSERT_TRUE(soft.add(square));
  // The largest step from one sample to the next: a square's jump, or a filtered curve's slope.
  auto largestStep = [](const std::vector<float>& s) {
    float step = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
  };
  // At volume 0.5 the square jumps from about -0.5 to 0.5, a step near 1.0.
  EXPECT_GT(largestStep(plain.mix()), 0.5f);
  EXPECT_LT(largestStep(soft.mix()), 0.2f);
}

TEST(ClipSynthTest, ALoudMixIsScaledDownToThePeakAndAQuietOneIsLeftAsItIs) {
  ClipSynth loud;
  for (int i = 0; i < 6; ++i) {
    // Six full-volume squares from 200 to 450 Hz add up well past full scale, so the conversion to
    // 16 bits has to scale the whole mix down.
    Tone t = steady(Waveform::Square, 200.0f + 50.0f * static_cast<float>(i), 0.3f);
    t.volume = 1.0f;
    ASSERT_TRUE(loud.add(t));
  }
  ASSERT_GT(loud.mixPeak(), 2.0f);
  EXPECT_NEAR(peakOf(loud.pcm16()), ClipSynth::kDefaultPeak * 32768.0f, 1.0f);
  EXPECT_NEAR(peakOf(loud.pcm16(0.5f)), 16384, 1);
  // Only a sample of -32768 can give this value, as the positive side ends at 32767.
  EXPECT_EQ(peakOf(loud.pcm16(3.0f)), 32768);  // a peak above full scale is held at it

  ClipSynth quiet;
  Tone t = steady(Waveform::Sine, 300.0f, 0.3f);
  t.volume = 0.2f;
  ASSERT_TRUE(quiet.add(t));
  // No scaling up happens: 0.2 * 32768 is about 6554. The tolerance allows for samples that fall
  // beside the crest of the sine.
  EXPECT_NEAR(peakOf(quiet.pcm16()), 0.2f * 32768.0f, 40.0f);
}

TEST(ClipSynthTest, AReleasedToneEndsInSilenceWithoutAClick) {
  ClipSynth synth;
  Tone t = steady(Waveform::Saw, 500.0f, 0.2f);
  // The attack starts from level 0, which makes the first sample zero, and the release brings the
  // last one back there.
  t.envelope = {0.01f, 0.05f, 0.6f, 0.1f};
  t.volume = 0.8f;
  ASSERT_TRUE(synth.add(t));
  const auto pcm = synth.pcm16();
  ASSERT_FALSE(pcm.empty());
  EXPECT_EQ(pcm.front(), 0);
  EXPECT_EQ(pcm.back(), 0);
  // The last 5 ms are at least 50 dB down on the peak.
  const std::size_t tail = static_cast<std::size_t>(kRate / 200);
  int tailPeak = 0;
  for (std::size_t i = pcm.size() - tail; i < pcm.size(); ++i) tailPeak = std::max(tailPeak, std::abs(static_cast<int>(pcm[i])));
  // The squared release makes this pass: 5 ms before the end, 0.05 of the release is left, giving
  // 0.6 * 0.0025 = 0.0015 of full level, about 1/670. A straight-line release would still be at
  // 0.03, about 1/33.
  EXPECT_LT(tailPeak, peakOf(pcm) / 300);
}

TEST(ClipSynthTest, TheSameTonesMakeTheSameSamplesAndNoiseFollowsItsSeed) {
  auto make = [](std::uint32_t seed) {
    ClipSynth synth;
    Tone hiss = steady(Waveform::Noise, 1.0f, 0.1f);  // a noise needs no frequency
    hiss.seed = seed;
    hiss.cutoff = 3000.0f;
    hiss.endCutoff = 300.0f;
    EXPECT_TRUE(synth.add(hiss));
    Tone zap = steady(Waveform::Square, 1500.0f, 0.1f);
    zap.endFrequency = 150.0f;
    EXPECT_TRUE(synth.add(zap));
    return synth.pcm16();
  };
  EXPECT_EQ(make(3), make(3));
  EXPECT_NE(make(3), make(4));

  ClipSynth noise;
  // A frequency of zero is accepted for noise, while the refusal test below shows it rejected for
  // a sine.
  ASSERT_TRUE(noise.add(steady(Waveform::Noise, 0.0f, 1.0f)));
  double sum = 0.0;
  for (float s : noise.mix()) sum += static_cast<double>(s);
  EXPECT_NEAR(sum / static_cast<double>(noise.frameCount()), 0.0, 0.01);  // no offset
  EXPECT_LE(noise.mixPeak(), 0.5f);
}

TEST(ClipSynthTest, ToneNumbersThatMakeNoSenseAreRefusedByName) {
  // `field` is the text the error line must contain. `spoil` is a plain function pointer, so its
  // lambdas cannot capture; kNaN and kInf are usable in them because they are constants at
  // namespace scope.
  struct Case {
    const char* field;
    void (*spoil)(Tone&);
  };
  // Each entry breaks one thing in an otherwise valid tone. In the last one every number is fine
  // alone, but 29.99 s plus the 0.05 s hold ends at 30.04 s, so it is the sum that is refused.
  const Case cases[] = {
      {"frequency", [](Tone& t) { t.frequency = 0.0f; }},
      {"frequency", [](Tone& t) { t.frequency = kNaN; }},
      {"frequency", [](Tone& t) { t.frequency = 11025.0f; }},  // half the rate
      {"endFrequency", [](Tone& t) { t.endFrequency = -20.0f; }},
      {"endFrequency", [](Tone& t) { t.endFrequency = 20000.0f; }},
      {"duty", [](Tone& t) { t.duty = 1.0f; }},
      {"duty", [](Tone& t) { t.duty = 0.0f; }},
      {"start", [](Tone& t) { t.start = -0.1f; }},
      {"hold", [](Tone& t) { t.hold = kNaN; }},
      {"attack", [](Tone& t) { t.envelope.attack = -1.0f; }},
      {"release", [](Tone& t) { t.envelope.release = kInf; }},
      {"sustain", [](Tone& t) { t.envelope.sustain = 1.5f; }},
      {"volume", [](Tone& t) { t.volume = -0.5f; }},
      {"cutoff", [](Tone& t) { t.cutoff = kNaN; }},
      {"ends after", [](Tone& t) { t.start = 29.99f; }},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the count of one from including earlier errors.
    LogCapture log;
    ClipSynth synth;
    ASSERT_TRUE(synth.add(steady(Waveform::Sine, 440.0f, 0.05f)));
    // This has to be a copy: a reference to the mix would compare equal to itself whatever the
    // refused tone did.
    const std::vector<float> before = synth.mix();
    Tone bad = steady(Waveform::Sine, 440.0f, 0.05f);
    c.spoil(bad);
    EXPECT_FALSE(synth.add(bad)) << c.field;
    EXPECT_EQ(log.count(LogLevel::Error, c.field), 1u) << c.field;
    EXPECT_EQ(synth.mix(), before) << c.field;
  }
}

TEST(ClipSynthTest, AnUnusableRateFallsBackToTheDefault) {
  LogCapture log;
  ClipSynth synth(100);
  EXPECT_EQ(synth.sampleRate(), ClipSynth::kDefaultSampleRate);
  // The error line names the rate that was refused.
  EXPECT_EQ(log.count(LogLevel::Error, "100"), 1u);
}

TEST(ClipSynthTest, WritesMonoClipsOfExactly16BitSamples) {
  ClipSynth synth(44100);
  ASSERT_TRUE(synth.add(steady(Waveform::Triangle, 440.0f, 0.25f)));
  AssetStore assets;
  AudioClip& clip = assets.create<AudioClip>("Tri");
  ASSERT_TRUE(synth.writeTo(clip));
  EXPECT_EQ(clip.channels(), 1);
  EXPECT_EQ(clip.sampleRate(), 44100);
  EXPECT_FLOAT_EQ(clip.length(), 0.25f);
  const auto pcm = synth.pcm16();
  ASSERT_EQ(clip.samples().size(), pcm.size());
  // The clip holds floats, yet converting them back gives the same integers. This relies on the
  // exact round trip checked in Pcm16Test.
  for (std::size_t i = 0; i < pcm.size(); ++i) ASSERT_EQ(toPcm16(clip.samples()[i]), pcm[i]) << i;
}

}  // namespace
}  // namespace engine

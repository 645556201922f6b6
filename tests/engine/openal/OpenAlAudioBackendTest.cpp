// The OpenAL backend against OpenAL Soft's wave-file output, so that what reaches the
// "speakers" can be read back (and nothing is heard while the tests run), and against a
// device that does not exist. The output is chosen through OpenAL Soft's environment before
// the library first reads it, once for the whole program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/openal/OpenAlAudioBackend.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// OpenAL Soft writes its mix to this file, as 16-bit stereo.
struct WaveOutput {
  fs::path dir = fs::temp_directory_path() / ("wisp-openal-test-" + std::to_string(::getpid()));
  fs::path wav = dir / "out.wav";

  WaveOutput() {
    fs::create_directories(dir);
    const fs::path conf = dir / "alsoft.conf";
    std::ofstream(conf) << "[general]\nsample-type = int16\nchannels = stereo\nfrequency = 22050\ndither = false\n"
                        << "[wave]\nfile = " << wav.string() << "\n";
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    ::setenv("ALSOFT_CONF", conf.c_str(), 1);
  }
  ~WaveOutput() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  // The 16-bit samples written so far (the header's sizes are only right once the device
  // closes, so the data runs to the end of the file).
  std::vector<std::int16_t> samples() const {
    std::ifstream in(wav, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t data = bytes.find("data");
    std::vector<std::int16_t> out;
    if (data == std::string::npos) return out;
    for (std::size_t i = data + 8; i + 1 < bytes.size(); i += 2) {
      const auto lo = static_cast<std::uint8_t>(bytes[i]);
      const auto hi = static_cast<std::uint8_t>(bytes[i + 1]);
      out.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8))));
    }
    return out;
  }
};

const WaveOutput& output() {
  static const WaveOutput wave;
  return wave;
}
// Set before any test runs, so before OpenAL Soft reads its configuration.
const bool kWaveChosen = (output(), true);

int peakOf(const std::vector<std::int16_t>& s) {
  int peak = 0;
  for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

// The wave output mixes in real time, on its own thread: waits (a few seconds at most, for a
// loaded machine) until every voice has run out, so that the file holds all of them.
bool waitUntilSilent(const OpenAlAudioBackend& sound) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (sound.voicesPlaying() > 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // A little more, for the mixer to write out what it mixed last.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  return true;
}

// A world whose audio service plays through the backend under test, with a speaker and a
// loud tone.
class OpenAlFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(kWaveChosen);
    ClipSynth synth;
    Tone t;
    t.frequency = 440.0f;
    t.hold = 0.25f;
    t.envelope = {0.005f, 0.0f, 1.0f, 0.02f};
    t.volume = 0.8f;
    synth.add(t);
    synth.writeTo(beep);
    speaker = &world.createObject("Speaker").addComponent<AudioSource>();
    speaker->clip = &beep;
  }
  void TearDown() override { world.service<AudioService>().setBackend(nullptr); }

  void use(AudioBackend& backend) { world.service<AudioService>().setBackend(&backend); }

  AssetStore assets;
  AudioClip& beep = assets.create<AudioClip>("Beep");
  World world;
  AudioSource* speaker = nullptr;
};

TEST_F(OpenAlFixture, WithoutADeviceEverythingIsSilentAndNothingFails) {
  LogCapture log;
  OpenAlAudioBackend sound("no such device");
  EXPECT_FALSE(sound.isOpen());
  EXPECT_EQ(sound.deviceName(), "");
  EXPECT_EQ(log.count(LogLevel::Warning, "'no such device' could not be opened"), 1u);

  use(sound);
  world.frame();
  speaker->loop = true;
  speaker->play();
  speaker->playOneShot(&beep, 0.5f);
  speaker->setVolume(0.3f);
  world.frames(3);
  speaker->stop();
  sound.setVolume(0.5f);
  sound.setMuted(true);
  sound.setPitch(1, 2.0f);
  EXPECT_EQ(sound.voiceCount(), 0u);
  EXPECT_EQ(sound.voicesPlaying(), 0u);
  EXPECT_EQ(sound.clipCount(), 0u);
  EXPECT_EQ(log.lines().size(), 1u);  // the one info line, nothing per call
}

TEST_F(OpenAlFixture, APlayedClipReachesTheOutputAndAMutedOneDoesNot) {
  for (bool muted : {false, true}) {
    {
      LogCapture log;
      OpenAlAudioBackend sound;
      ASSERT_TRUE(sound.isOpen()) << "the wave output did not open";
      EXPECT_NE(sound.deviceName(), "");
      EXPECT_EQ(sound.voiceCount(), OpenAlAudioBackend::kDefaultVoices);
      sound.setMuted(muted);
      use(sound);
      world.frame();
      speaker->play();
      EXPECT_EQ(sound.voicesPlaying(), 1u);
      EXPECT_TRUE(waitUntilSilent(sound)) << "the clip never ran out";
      EXPECT_EQ(log.count(LogLevel::Warning), 0u);
      world.service<AudioService>().setBackend(nullptr);
    }  // closing the device finishes the file
    const auto written = output().samples();
    ASSERT_GT(written.size(), 22050u / 4) << "muted " << muted;
    if (muted) {
      EXPECT_EQ(peakOf(written), 0);
    } else {
      // A centred mono voice at 0.8 reaches both channels at about 0.8 / sqrt(2) or more.
      EXPECT_GT(peakOf(written), 15000);
      EXPECT_LE(peakOf(written), 32767);
    }
  }
}

TEST_F(OpenAlFixture, TheListenersVolumeScalesTheMix) {
  auto loudestAt = [&](float volume) {
    {
      OpenAlAudioBackend sound;
      sound.setVolume(volume);
      EXPECT_FLOAT_EQ(sound.volume(), std::clamp(volume, 0.0f, 1.0f));
      use(sound);
      world.frame();
      speaker->play();
      EXPECT_TRUE(waitUntilSilent(sound));
      world.service<AudioService>().setBackend(nullptr);
    }
    return peakOf(output().samples());
  };
  const int full = loudestAt(1.0f);
  const int quarter = loudestAt(0.25f);
  EXPECT_NEAR(static_cast<double>(quarter), full * 0.25, full * 0.03);
  EXPECT_EQ(loudestAt(3.0f), full);  // held at 1
}

TEST_F(OpenAlFixture, AClipIsUploadedOnceAndAgainOnlyWhenItsSamplesChange) {
  OpenAlAudioBackend sound;
  ASSERT_TRUE(sound.isOpen());
  use(sound);
  world.frame();
  for (int i = 0; i < 3; ++i) speaker->playOneShot(&beep);
  speaker->play();
  EXPECT_EQ(sound.uploads(), 1u);
  EXPECT_EQ(sound.clipCount(), 1u);
  EXPECT_EQ(sound.voicesPlaying(), 4u);

  beep.setSilence(0.1f);  // new samples: the playing voices' old sound is dropped
  speaker->play();
  EXPECT_EQ(sound.uploads(), 2u);
  EXPECT_EQ(sound.clipCount(), 1u);
  EXPECT_EQ(sound.voicesPlaying(), 1u);

  {
    AudioClip passing;
    passing.setSilence(0.05f);
    speaker->playOneShot(&passing);
    EXPECT_EQ(sound.clipCount(), 2u);
    speaker->stop();
  }
  speaker->play();  // the gone clip's buffer goes with the next start
  EXPECT_EQ(sound.clipCount(), 1u);

  AudioClip empty;
  speaker->playOneShot(&empty);  // nothing to upload, nothing to play
  EXPECT_EQ(sound.clipCount(), 1u);
}

TEST_F(OpenAlFixture, WhenEveryVoiceIsBusyTheOldestOneShotMakesWayAndLoopsPlayOn) {
  OpenAlAudioBackend sound({}, 4);
  ASSERT_TRUE(sound.isOpen());
  ASSERT_EQ(sound.voiceCount(), 4u);
  use(sound);
  world.frame();
  speaker->loop = true;
  speaker->play();  // the oldest voice, but a loop
  for (int i = 0; i < 6; ++i) speaker->playOneShot(&beep);
  EXPECT_EQ(sound.voicesPlaying(), 4u);

  // Stopping a voice that was cut short is harmless; the loop is still there.
  AudioVoice first;
  first.id = 2;
  sound.voiceStopped(first, VoiceEnd::Stopped, 0.0);
  auto& other = world.createObject("Other").addComponent<AudioSource>();
  other.clip = &beep;
  other.loop = true;
  other.play();
  EXPECT_EQ(sound.voicesPlaying(), 4u);
  speaker->stop();  // the one-shots that still sound and the first loop
  EXPECT_EQ(sound.voicesPlaying(), 1u);  // the second loop
  other.stop();
  EXPECT_EQ(sound.voicesPlaying(), 0u);
}

// Passes everything on, keeping the id of the last voice that started.
struct VoiceTap final : AudioBackend {
  explicit VoiceTap(AudioBackend& to) : to_(to) {}
  void voiceStarted(const AudioVoice& v) override {
    last = v.id;
    to_.voiceStarted(v);
  }
  void voiceVolumeChanged(const AudioVoice& v, double at) override { to_.voiceVolumeChanged(v, at); }
  void voiceStopped(const AudioVoice& v, VoiceEnd why, double at) override { to_.voiceStopped(v, why, at); }
  VoiceId last = 0;

private:
  AudioBackend& to_;
};

TEST_F(OpenAlFixture, VolumeAndPitchFollowAPlayingVoice) {
  // How loud the beep came out, and for how long (seconds above a low threshold).
  struct Heard {
    int peak;
    double seconds;
  };
  auto play = [&](float volume, float pitch) {
    {
      LogCapture log;
      OpenAlAudioBackend sound;
      VoiceTap tap(sound);
      use(tap);
      world.frame();
      speaker->setVolume(1.0f);
      speaker->play();
      speaker->setVolume(volume);  // while it plays
      sound.setPitch(tap.last, pitch);
      sound.setPitch(1, -1.0f);   // not a pitch: ignored, never passed to AL
      sound.setPitch(999, 2.0f);  // no such voice
      EXPECT_TRUE(waitUntilSilent(sound));
      EXPECT_EQ(log.count(LogLevel::Warning), 0u);
      world.service<AudioService>().setBackend(nullptr);
    }
    const auto s = output().samples();
    std::size_t first = s.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
      if (std::abs(static_cast<int>(s[i])) > 1000) {
        first = std::min(first, i);
        last = i;
      }
    return Heard{peakOf(s), first < last ? static_cast<double>(last - first) / 2.0 / 22050.0 : 0.0};
  };
  const Heard plain = play(1.0f, 1.0f);
  const Heard changed = play(0.5f, 2.0f);
  EXPECT_NEAR(plain.seconds, 0.27, 0.03);
  EXPECT_NEAR(changed.seconds, plain.seconds / 2.0, 0.03);  // twice as fast
  EXPECT_NEAR(static_cast<double>(changed.peak), plain.peak * 0.5, plain.peak * 0.05);
}

TEST_F(OpenAlFixture, AnAlErrorIsLoggedOncePerCause) {
  OpenAlAudioBackend sound;  // for a current context
  ASSERT_TRUE(sound.isOpen());
  LogCapture log;
  OpenAlErrors errors;
  EXPECT_TRUE(errors.check("nothing yet"));
  for (int frame = 0; frame < 100; ++frame) {
    alSourcef(0, AL_GAIN, 1.0f);  // there is no source 0
    EXPECT_FALSE(errors.check("changing a gain"));
  }
  alSourcef(0, AL_GAIN, 1.0f);
  EXPECT_FALSE(errors.check("another step"));
  EXPECT_EQ(log.count(LogLevel::Warning, "changing a gain: AL_INVALID_NAME"), 1u);
  EXPECT_EQ(log.count(LogLevel::Warning), 2u);
  EXPECT_EQ(errors.logged(), 2u);
}

}  // namespace
}  // namespace engine

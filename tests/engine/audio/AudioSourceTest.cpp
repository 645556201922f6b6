#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;
constexpr double kFrame = 1.0 / 60.0;

// A speaker in a running world (one frame done, 1/60 s per frame), clips of known length
// and a recording backend.
class AudioSourceTest : public ::testing::Test {
protected:
  AudioSourceTest() {
    world.service<AudioService>().setBackend(&audio);
    music.setSilence(1.0f);
    hit.setSilence(0.11f);  // ends between the 6th and the 7th frame after it starts
    speaker = &world.createObject("Speaker").addComponent<AudioSource>();
    world.frame();
  }

  double now() const { return world.time().unscaledTime(); }

  AssetStore assets;
  AudioClip& music = assets.create<AudioClip>("Music");
  AudioClip& hit = assets.create<AudioClip>("Hit");
  RecordingAudioBackend audio;
  World world;
  AudioSource* speaker = nullptr;
};

TEST_F(AudioSourceTest, PlayRestartsTheSourceAndStopsWhatItWasPlaying) {
  speaker->clip = &music;
  speaker->setVolume(0.8f);
  speaker->play();
  const double firstStart = now();
  world.frames(3);
  EXPECT_NEAR(speaker->time(), 3 * kFrame, 1e-5);

  speaker->play();  // the same clip again: from its beginning
  EXPECT_EQ(speaker->time(), 0.0f);
  speaker->clip = &hit;  // a new clip alone leaves the music playing
  EXPECT_TRUE(speaker->isPlaying());
  speaker->play();

  EXPECT_EQ(audio.describe(), (Lines{"start Speaker Music 0.8", "stop Speaker Music", "start Speaker Music 0.8",
                                     "stop Speaker Music", "start Speaker Hit 0.8"}));
  EXPECT_EQ(audio.entries()[0].at, firstStart);
  EXPECT_EQ(audio.entries()[1].at, now());
  ASSERT_EQ(audio.playing().size(), 1u);
  EXPECT_EQ(audio.playing()[0].clip, "Hit");
}

TEST_F(AudioSourceTest, OneShotsLayerOverThePlayingClipScaledByTheSourceVolume) {
  speaker->clip = &music;
  speaker->setVolume(0.8f);
  speaker->play();
  speaker->playOneShot(&hit, 0.5f);
  speaker->playOneShot(&hit, 1.0f);

  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_EQ(speaker->oneShotsPlaying(), 2u);
  EXPECT_EQ(speaker->clip.get(), &music);  // clip and volume stay the source's own
  EXPECT_EQ(speaker->volume(), 0.8f);
  EXPECT_EQ(audio.describe(),
            (Lines{"start Speaker Music 0.8", "start Speaker Hit 0.4 one-shot", "start Speaker Hit 0.8 one-shot"}));

  // The source's volume scales what already plays.
  speaker->setVolume(0.5f);
  ASSERT_EQ(audio.playing().size(), 3u);
  EXPECT_EQ(audio.playing()[0].volume, 0.5f);
  EXPECT_EQ(audio.playing()[1].volume, 0.25f);
  EXPECT_EQ(audio.playing()[2].volume, 0.5f);

  // Restarting the source's clip leaves the one-shots alone; stop() ends everything.
  speaker->play();
  EXPECT_EQ(speaker->oneShotsPlaying(), 2u);
  speaker->stop();
  EXPECT_FALSE(speaker->isPlaying());
  EXPECT_EQ(speaker->oneShotsPlaying(), 0u);
  EXPECT_TRUE(audio.playing().empty());
}

TEST_F(AudioSourceTest, AClipEndsWhenItsLengthOfUnscaledTimeHasPassed) {
  world.time().setTimeScale(0.0f);  // a paused game still hears its sounds run out
  speaker->clip = &hit;
  speaker->play();
  speaker->playOneShot(&hit);
  const double start = now();

  world.frames(6);  // 0.1 s
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_EQ(speaker->oneShotsPlaying(), 1u);
  world.frame();  // 0.1167 s
  EXPECT_FALSE(speaker->isPlaying());
  EXPECT_EQ(speaker->oneShotsPlaying(), 0u);
  EXPECT_EQ(speaker->time(), 0.0f);

  EXPECT_EQ(audio.describe(), (Lines{"start Speaker Hit 1", "start Speaker Hit 1 one-shot", "end Speaker Hit", "end Speaker Hit"}));
  EXPECT_NEAR(audio.entries()[2].at, start + 0.11, 1e-6);  // when it ran out, not when noticed
  world.frame();
  EXPECT_EQ(audio.entries().size(), 4u);  // told once
}

TEST_F(AudioSourceTest, ALoopingClipPlaysOnUntilStopped) {
  speaker->clip = &hit;
  speaker->loop = true;
  speaker->play();
  world.frames(10);  // 0.1667 s: once round and 0.0567 s into the second time
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_NEAR(speaker->time(), 10 * kFrame - 0.11, 1e-5);
  speaker->stop();
  EXPECT_EQ(audio.describe(), (Lines{"start Speaker Hit 1 loop", "stop Speaker Hit"}));
}

TEST_F(AudioSourceTest, ASourceThatGoesAwayStopsAndOneThatIsOffRefusesToPlay) {
  LogCapture log;
  speaker->clip = &music;
  speaker->play();
  speaker->playOneShot(&hit);
  speaker->object().setActive(false);
  EXPECT_FALSE(speaker->isPlaying());
  EXPECT_TRUE(audio.playing().empty());

  audio.clear();
  speaker->play();
  speaker->playOneShot(&hit);
  EXPECT_TRUE(audio.entries().empty());
  EXPECT_EQ(log.count(LogLevel::Warning, "disabled audio source"), 2u);

  // Coming back plays only with playOnAwake.
  speaker->playOnAwake = true;
  speaker->object().setActive(true);
  EXPECT_TRUE(speaker->isPlaying());
  world.destroy(speaker->object());
  world.frame();
  EXPECT_EQ(audio.describe(), (Lines{"start Speaker Music 1", "stop Speaker Music"}));
}

TEST_F(AudioSourceTest, BadRequestsAreRefusedWithAWarningAndChangeNothing) {
  LogCapture log;
  speaker->play();  // no clip
  speaker->playOneShot(nullptr);
  speaker->setVolume(0.3f);
  speaker->setVolume(std::numeric_limits<float>::quiet_NaN());
  speaker->playOneShot(&hit, std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(audio.entries().empty());
  EXPECT_EQ(speaker->volume(), 0.3f);
  EXPECT_EQ(log.count(LogLevel::Warning), 4u);

  // Out-of-range values are brought into range.
  speaker->setVolume(3.0f);
  EXPECT_EQ(speaker->volume(), 1.0f);
  speaker->setVolume(-1.0f);
  EXPECT_EQ(speaker->volume(), 0.0f);
  speaker->setVolume(1.0f);
  speaker->playOneShot(&hit, -2.0f);
  EXPECT_EQ(audio.entries().back().volume, 0.0f);
}

TEST(AudioClip, RefusesSamplesThatDoNotMakeASoundAndKeepsWhatItHad) {
  LogCapture log;
  AssetStore assets;
  auto& clip = assets.create<AudioClip>("Step");
  ASSERT_TRUE(clip.setSamples(std::vector<float>(8820, 0.0f), 2, 44100));
  EXPECT_EQ(clip.frameCount(), 4410u);
  EXPECT_FLOAT_EQ(clip.length(), 0.1f);

  EXPECT_FALSE(clip.setSamples(std::vector<float>(3, 0.0f), 2, 44100));  // not whole frames
  EXPECT_FALSE(clip.setSamples(std::vector<float>(4, 0.0f), 0, 44100));
  EXPECT_FALSE(clip.setSamples(std::vector<float>(4, 0.0f), 1, 0));
  EXPECT_FALSE(clip.setSilence(-1.0f));
  EXPECT_FALSE(clip.setSilence(std::numeric_limits<float>::infinity()));
  EXPECT_EQ(log.count(LogLevel::Error, "Step"), 5u);
  EXPECT_EQ(clip.channels(), 2);
  EXPECT_FLOAT_EQ(clip.length(), 0.1f);
}

// A sound left to its maker is made once, when the clip is first asked about; a source
// that plays it hears the full length.
TEST_F(AudioSourceTest, AClipMadeLaterIsMadeOnceWhenItFirstPlays) {
  int made = 0;
  auto& later = assets.create<AudioClip>("Later");
  later.setSamplesLater([&made](AudioClip& c) {
    ++made;
    c.setSilence(0.5f, 1, 22050);
  });
  world.frames(2);
  EXPECT_EQ(made, 0);
  speaker->clip = &later;
  speaker->play();
  ASSERT_EQ(audio.entries().size(), 1u);
  EXPECT_EQ(made, 1);
  EXPECT_FLOAT_EQ(later.length(), 0.5f);
  EXPECT_EQ(later.sampleRate(), 22050);
  EXPECT_EQ(made, 1);

  later.setSamplesLater([&made](AudioClip&) { ++made; });  // makes nothing
  EXPECT_TRUE(later.samples().empty());
  EXPECT_FLOAT_EQ(later.length(), 0.0f);
  EXPECT_EQ(made, 2);
}

TEST(AudioListener, TheFirstEnabledHearsAndASecondOneIsReported) {
  LogCapture log;
  World world;
  auto& first = world.createObject("Camera").addComponent<AudioListener>();
  auto& second = world.createObject("Other").addComponent<AudioListener>();
  world.frame();
  auto& service = world.service<AudioService>();
  EXPECT_EQ(service.listener(), &first);
  EXPECT_EQ(log.count(LogLevel::Warning, "2 audio listeners"), 1u);
  first.setEnabled(false);
  EXPECT_EQ(service.listener(), &second);
}

}  // namespace
}  // namespace engine

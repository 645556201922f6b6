// Sound and vibration feedback: the switches, one-shots against replacing the source's
// clip, the random pick among a set's variants, the haptic patterns and their log line,
// and the whole game turning a touch, a shot and a loss into sounds and vibrations.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/haptics/RecordingHaptics.h"
#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "shared/SoundSignalListener.h"
#include "support/GameFixture.h"
#include "support/RoadsLevel.h"
#include "ui/AudioBehaviour.h"
#include "ui/SoundSetAdapter.h"
#include "ui/VibrationBehaviour.h"

namespace {

using engine::HapticKind;
using engine::Ref;
using Haptic = engine::RecordingHaptics::Call::What;

// One speaker with a recording backend in place of real sound. The tests read what was started
// from the recorder and what was left on the source from the source itself.
struct Speaker {
  engine::World world;
  engine::AssetStore assets;
  engine::RecordingAudioBackend audio;
  engine::LogCapture log;
  SharedBool& soundOn = assets.create<SharedBool>("audioStatus");
  engine::SceneObject& object = world.createObject("Speaker");
  engine::AudioSource& source = object.addComponent<engine::AudioSource>();
  AudioBehaviour& behaviour = object.addComponent<AudioBehaviour>();

  Speaker() {
    // The backend is installed before the first frame and before any sound, so the recorder's list
    // holds whatever a test starts.
    world.service<engine::AudioService>().setBackend(&audio);
    soundOn.set(true);
    behaviour.audioStatus = Ref<SharedBool>(soundOn);
    behaviour.audioSource = Ref<engine::AudioSource>(source);
    world.frame();
  }
  engine::AudioClip& clip(const std::string& name) {
    auto& c = assets.create<engine::AudioClip>(name);
    // Two seconds of silence outlast the few frames a test runs, so a clip missing from the
    // playing list was stopped and did not simply run out.
    c.setSilence(2.0f);
    return c;
  }
  // An empty clip list is allowed and makes a set with nothing to pick from.
  SoundSet& set(const std::string& name, std::vector<engine::AudioClip*> clips, bool oneShot, float volume) {
    auto& s = assets.create<SoundSet>(name);
    for (auto* c : clips) s.soundsElements.emplace_back(c);
    s.isOnePlayShoot = oneShot;
    s.volume = volume;
    return s;
  }
};

TEST(AudioBehaviour, WithTheSoundSwitchOffNothingIsPickedOrTouched) {
  Speaker s;
  engine::AudioClip& music = s.clip("Music");
  s.source.clip = Ref<engine::AudioClip>(music);
  s.source.setVolume(0.5f);
  s.soundOn.set(false);
  // Neither kind of set may reach the source; the empty one would fail if a clip were picked.
  SoundSet& empty = s.set("empty", {}, true, 1.0f);
  // This set would replace both clip and volume, and its 0.9 differs from the source's 0.5, so
  // either change would show.
  SoundSet& replacing = s.set("replacing", {&s.clip("Hit")}, false, 0.9f);
  s.behaviour.PlaySound(Ref<SoundSet>(empty));
  s.behaviour.PlaySound(Ref<SoundSet>(replacing));
  EXPECT_TRUE(s.audio.entries().empty()) << ::testing::PrintToString(s.audio.describe());
  EXPECT_EQ(s.source.clip.get(), &music);
  EXPECT_FLOAT_EQ(s.source.volume(), 0.5f);
  EXPECT_TRUE(s.log.lines().empty());
}

TEST(AudioBehaviour, OneShotsLayerWhileOtherSetsReplaceTheSourcesClip) {
  Speaker s;
  engine::AudioClip& a = s.clip("A");
  engine::AudioClip& b = s.clip("B");
  engine::AudioClip& c = s.clip("C");
  SoundSet& first = s.set("first", {&a}, false, 0.8f);
  SoundSet& blip = s.set("blip", {&b}, true, 0.5f);
  // A volume other than the first set's, so the check after this set plays can tell a new volume
  // from one left behind.
  SoundSet& second = s.set("second", {&c}, false, 1.0f);

  s.behaviour.PlaySound(Ref<SoundSet>(first));
  EXPECT_EQ(s.source.clip.get(), &a);
  EXPECT_FLOAT_EQ(s.source.volume(), 0.8f);

  // The one-shot is scaled by the volume the first set left on the source, and leaves
  // clip and volume as they were.
  s.behaviour.PlaySound(Ref<SoundSet>(blip));
  EXPECT_EQ(s.source.clip.get(), &a);
  EXPECT_FLOAT_EQ(s.source.volume(), 0.8f);
  // The first clip and the one-shot sound together: a one-shot does not stop what the source is
  // playing.
  ASSERT_EQ(s.audio.playing().size(), 2U);
  // The recorded volume is the source's 0.8 times the set's 0.5.
  EXPECT_EQ(s.audio.describe().back(), "start Speaker B 0.4 one-shot");

  // Lets the first clip advance, so that the time of 0 checked at the end can only come from a
  // fresh start.
  s.world.frame();
  s.behaviour.PlaySound(Ref<SoundSet>(second));
  EXPECT_EQ(s.source.clip.get(), &c);
  EXPECT_FLOAT_EQ(s.source.volume(), 1.0f);
  // A stopped, C started from its beginning, the one-shot still going (at the new volume).
  std::vector<std::string> playing;
  // The recorder's playing list is reduced to names, with one-shots marked, so that one comparison
  // checks both what still sounds and how it was started.
  for (const auto& e : s.audio.playing()) playing.push_back(e.clip + (e.oneShot ? " one-shot" : ""));
  EXPECT_EQ(playing, (std::vector<std::string>{"B one-shot", "C"}));
  EXPECT_EQ(s.audio.describe().back(), "start Speaker C 1");
  EXPECT_TRUE(s.source.isPlaying());
  EXPECT_FLOAT_EQ(s.source.time(), 0.0f);
}

TEST(AudioBehaviour, ASoundSignalHandsItsSetToPlaySound) {
  Speaker s;
  SoundSet& blip = s.set("blip", {&s.clip("B")}, true, 0.5f);
  auto& request = s.assets.create<SoundSignal>("playSound");
  auto& listener = s.object.addComponent<SoundSignalListener>();
  listener.event = Ref<SoundSignal>(request);
  // PlaySound is the response itself, so the set carried by the signal arrives as its argument
  // without code in between.
  listener.response.add(s.behaviour, &AudioBehaviour::PlaySound);
  listener.setEnabled(false);
  listener.setEnabled(true);  // binds to the event it now has
  request.raise(Ref<SoundSet>(blip));
  // The source's volume was never changed here, so the set's 0.5 is recorded unscaled.
  EXPECT_EQ(s.audio.describe(), std::vector<std::string>{"start Speaker B 0.5 one-shot"});
  EXPECT_TRUE(s.log.lines().empty());
}

TEST(SoundSet, GetSoundPicksOnlyAmongTheVariantsAndEveryOneOfThem) {
  engine::AssetStore assets;
  std::vector<engine::AudioClip*> clips;
  // Three clips exist in each case, but a set gets just the first ones, so a pick from outside the
  // set can be recognised.
  for (const char* n : {"one", "two", "three"}) clips.push_back(&assets.create<engine::AudioClip>(n));
  struct Case {
    std::size_t variants;
  };
  for (const Case& k : {Case{1}, Case{2}, Case{3}}) {
    SCOPED_TRACE(k.variants);
    auto& set = assets.create<SoundSet>("set" + std::to_string(k.variants));
    for (std::size_t i = 0; i < k.variants; ++i) set.soundsElements.emplace_back(clips[i]);
    // A fixed seed makes the picks the same on each run, so the test cannot fail now and then by
    // chance.
    engine::Random::seed(7);
    std::set<const engine::AudioClip*> seen;
    // With even odds among three variants, the chance of missing a given one in 300 picks is (2/3)
    // to the power of 300, which is practically nothing.
    for (int i = 0; i < 300; ++i) {
      const engine::AudioClip* picked = set.GetSound().get();
      ASSERT_NE(picked, nullptr);
      // The clip's place in the list must be below the number of variants. An unknown clip gives
      // the index 3 and fails as well.
      ASSERT_LT(std::find(clips.begin(), clips.end(), picked) - clips.begin(), static_cast<long>(k.variants));
      seen.insert(picked);
    }
    EXPECT_EQ(seen.size(), k.variants) << "every variant gets its turn";
  }
}

TEST(SoundSet, AnEmptySetStopsTheCallbackWithAnErrorNamingIt) {
  Speaker s;
  // The set's name is what the logged error is searched for, so that whoever reads the log knows
  // which asset to fill.
  SoundSet& empty = s.set("silentSet", {}, true, 1.0f);
  auto& moment = s.assets.create<Signal>("moment");
  auto& adapter = s.object.addComponent<SoundSetAdapter>();
  adapter.event = Ref<Signal>(moment);
  adapter.sound = Ref<SoundSet>(empty);
  adapter.audio = Ref<AudioBehaviour>(s.behaviour);
  adapter.setEnabled(false);
  adapter.setEnabled(true);  // binds to the event it now has
  // The failure happens inside the signal's callback: raise has to return normally, with the error
  // in the log and no sound started.
  moment.raise();
  EXPECT_TRUE(s.audio.entries().empty());
  EXPECT_EQ(s.log.count(engine::LogLevel::Error, "silentSet"), 1U) << ::testing::PrintToString(s.log.lines().size());
}

// The install is declared after the recorder, so it is undone first on destruction and the
// recorder outlives its time as the installed device.
struct Buzzer {
  engine::RecordingHaptics haptics;
  engine::Haptics::ScopedInstall installed{haptics};
  engine::LogCapture log;
  engine::World world;
  engine::AssetStore assets;
  SharedBool& vibrationOn = assets.create<SharedBool>("vibrationStatus");
  VibrationBehaviour& vibration = world.createObject("Feedback").addComponent<VibrationBehaviour>();

  // Unlike the speaker's constructor, this one runs no frame. One test needs the state before the
  // first frame, and the pattern tests show that patterns play without one.
  Buzzer() {
    vibrationOn.set(true);
    vibration.vibrationStatus = Ref<SharedBool>(vibrationOn);
  }
};

TEST(VibrationBehaviour, EachPatternOperationPlaysItsKindAndLogsIt) {
  struct Case {
    void (*call)(VibrationBehaviour&);
    HapticKind kind;
    const char* line;
  };
  // The last two rows differ from the named operations: None is still passed on and logged like
  // any other kind, and CustomNamed has to turn a text into its kind.
  const Case cases[] = {
      {[](VibrationBehaviour& v) { v.Light(); }, HapticKind::LightImpact, "Vibration LightImpact"},
      {[](VibrationBehaviour& v) { v.Soft(); }, HapticKind::SoftImpact, "Vibration SoftImpact"},
      {[](VibrationBehaviour& v) { v.Medium(); }, HapticKind::MediumImpact, "Vibration MediumImpact"},
      {[](VibrationBehaviour& v) { v.Heavy(); }, HapticKind::HeavyImpact, "Vibration HeavyImpact"},
      {[](VibrationBehaviour& v) { v.Success(); }, HapticKind::Success, "Vibration Success"},
      {[](VibrationBehaviour& v) { v.Failure(); }, HapticKind::Failure, "Vibration Failure"},
      {[](VibrationBehaviour& v) { v.Custom(HapticKind::None); }, HapticKind::None, "Vibration None"},
      {[](VibrationBehaviour& v) { v.CustomNamed("RigidImpact"); }, HapticKind::RigidImpact, "Vibration RigidImpact"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    // A new scene for each row, so that exactly one pattern and one log line can be expected.
    Buzzer b;
    k.call(b.vibration);
    EXPECT_EQ(b.haptics.patterns(), std::vector<HapticKind>{k.kind});
    ASSERT_EQ(b.log.lines().size(), 1U);
    EXPECT_EQ(b.log.lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(b.log.lines()[0].text, k.line);
  }
}

TEST(VibrationBehaviour, WithTheSwitchOffPatternsAreSilentButTheLoopStillRuns) {
  Buzzer b;
  // The switch is turned off after it was connected, so it has to be read at the moment of each
  // call.
  b.vibrationOn.set(false);
  b.vibration.Light();
  b.vibration.Soft();
  b.vibration.Medium();
  b.vibration.Heavy();
  b.vibration.Success();
  b.vibration.Failure();
  b.vibration.Custom(HapticKind::Warning);
  EXPECT_TRUE(b.haptics.calls().empty()) << ::testing::PrintToString(b.haptics.describe());
  EXPECT_TRUE(b.log.lines().empty());

  // StartLoop takes its intensity from this field; the 0.75 and 1 recorded after it are the
  // component's defaults. CustomLoop uses its three arguments instead.
  b.vibration.loopInstensity = 0.4f;
  b.vibration.StartLoop();
  b.vibration.CustomLoop(1.0f, 0.1f, 3.0f);
  b.vibration.StopLoop();
  // The loop calls reach the device although the switch is off, and they write no log line.
  EXPECT_EQ(b.haptics.describe(),
            (std::vector<std::string>{"StartContinuous 0.4 0.75 1", "StartContinuous 1 0.1 3", "StopContinuous"}));
  EXPECT_TRUE(b.log.lines().empty());
}

TEST(VibrationBehaviour, SwitchesHapticsOnBeforeItsFirstFrameAndRefusesUnknownKinds) {
  Buzzer b;
  // Nothing has run yet, so the switch-on has to come from the component's first frame and not
  // from its creation.
  EXPECT_FALSE(b.haptics.active());
  b.world.frame();
  EXPECT_TRUE(b.haptics.active());
  // Drops what the first frame recorded, so that the empty list below speaks for the unknown name
  // alone.
  b.haptics.clear();
  b.vibration.CustomNamed("Rumble");
  EXPECT_TRUE(b.haptics.calls().empty());
  EXPECT_EQ(b.log.count(engine::LogLevel::Error, "Rumble"), 1U);
}

// The shipped scene, a touch and the fail road: every moment is heard and felt once.
TEST(GameFeedback, ATouchAShotAndALossSoundAndVibrate) {
  // The recorder is installed before the game is built, so haptic calls made while the scene
  // starts up go to it too.
  engine::RecordingHaptics haptics;
  engine::Haptics::ScopedInstall installed(haptics);
  testing_support::GameFixture g({{testing_support::roadsLevel(270.0f), false}});
  ASSERT_TRUE(g.built) << g.problems.front().text();
  // The app synthesises the sounds into the scene's clips; here they are half a second of
  // silence, long enough to be heard playing.
  for (engine::Asset* asset : g.assets.all())
    if (auto* clip = dynamic_cast<engine::AudioClip*>(asset)) clip->setSilence(0.5f);
  // Installed before gameplay starts: the check after the touch compares the recorder's whole
  // list, so a sound during the intro would fail it.
  engine::RecordingAudioBackend audio;
  g.world.service<engine::AudioService>().setBackend(&audio);
  ASSERT_GT(g.framesUntil("gameplayStart"), 0);
  EXPECT_TRUE(haptics.active());
  // Removes the calls made during start-up; the patterns compared from here on come from the touch
  // and what follows.
  haptics.clear();

  // One press and one frame have to be enough for the signal, the sound, the vibration and its log
  // line.
  g.input.press({540.0f, 400.0f});
  g.world.frame();
  ASSERT_EQ(g.trace.count("touchStarted"), 1U);
  EXPECT_EQ(audio.describe(), std::vector<std::string>{"start Feedback JoystickPress 1 one-shot"});
  EXPECT_EQ(haptics.patterns(), std::vector<HapticKind>{HapticKind::LightImpact});
  EXPECT_EQ(g.log.count(engine::LogLevel::Info, "Vibration LightImpact"), 1U);

  // Straight up into the standing buster's cone: shot, catch, and the lose panel.
  g.input.move({540.0f, 520.0f});
  // The limit of 900 frames keeps the test from running on forever if the loss does not come.
  ASSERT_GT(g.framesUntil("loseScreen", 900), 0);
  // Only starts are collected, since the recorder can hold other kinds of entry. The comparison
  // then checks the order and that each sound was started once.
  std::vector<std::string> started;
  for (const auto& e : audio.entries())
    if (e.what == engine::RecordingAudioBackend::Entry::What::Start) started.push_back(e.clip);
  EXPECT_EQ(started, (std::vector<std::string>{"JoystickPress", "Shot", "Catch", "Lose"}));
  // Three patterns against four sounds: one of the four moments is heard but not felt. The first
  // pattern is the touch, still in the list because it was not cleared since.
  EXPECT_EQ(haptics.patterns(),
            (std::vector<HapticKind>{HapticKind::LightImpact, HapticKind::HeavyImpact, HapticKind::Failure}));
  // Counted over the whole run, so an error logged while the scene was starting fails the test as
  // well.
  EXPECT_EQ(g.log.count(engine::LogLevel::Error), 0U);
}

}  // namespace

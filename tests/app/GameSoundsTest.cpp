// The game's synthesised sounds: each short, in range, ending in silence, the same on every
// run, and with the character its moment needs; and attached to the scene's clips by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "app/GameSounds.h"
#include "app/HeadlessGame.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/scene/SceneLoader.h"
#include "level/WispTypes.h"
#include "shared/Signal.h"

namespace {

using engine::AudioClip;
using engine::LogLevel;

std::vector<float> made(std::string_view name) {
  engine::AssetStore assets;
  AudioClip& clip = assets.create<AudioClip>(std::string(name));
  EXPECT_TRUE(GameSounds::make(name, clip)) << name;
  return clip.samples();
}

float peakOf(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float peak = 0.0f;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::fabs(s[i]));
  return peak;
}

// Zero crossings a second over a stretch: high for bright or high sounds, low for dull or low.
float crossingRate(const std::vector<float>& s, float fromSeconds, float toSeconds) {
  const auto from = static_cast<std::size_t>(fromSeconds * GameSounds::kSampleRate);
  const auto to = std::min(s.size(), static_cast<std::size_t>(toSeconds * GameSounds::kSampleRate));
  int n = 0;
  for (std::size_t i = from + 1; i < to; ++i)
    if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++n;
  return static_cast<float>(n) / (toSeconds - fromSeconds);
}

TEST(GameSounds, EachIsShortInRangeAndEndsInSilence) {
  std::set<std::vector<float>> distinct;
  for (std::string_view name : GameSounds::kNames) {
    engine::AssetStore assets;
    AudioClip& clip = assets.create<AudioClip>(std::string(name));
    ASSERT_TRUE(GameSounds::make(name, clip)) << name;
    EXPECT_EQ(clip.channels(), 1) << name;
    EXPECT_EQ(clip.sampleRate(), GameSounds::kSampleRate) << name;
    EXPECT_GE(clip.length(), 0.05f) << name;
    EXPECT_LE(clip.length(), 1.5f) << name;
    const auto& s = clip.samples();
    // Loud enough to hear over the others, below full scale so that nothing clips.
    EXPECT_GE(peakOf(s), 0.3f) << name;
    EXPECT_LE(peakOf(s), 0.9f) << name;
    // No click at either end: it starts from silence and its last 5 ms are 40 dB down.
    EXPECT_LT(std::fabs(s.front()), 0.01f) << name;
    EXPECT_EQ(s.back(), 0.0f) << name;
    const std::size_t tail = GameSounds::kSampleRate / 200;
    EXPECT_LT(peakOf(s, s.size() - tail), peakOf(s) / 100.0f) << name;
    EXPECT_EQ(made(name), s) << name << " differs from one making to the next";
    distinct.insert(s);
  }
  EXPECT_EQ(distinct.size(), GameSounds::kNames.size());
}

// What each moment needs from its pitch: the win climbs; the shot dives; the reaper's
// blows and death, and the loss, fall. Read as the rate of zero crossings early on against
// the middle of the sound.
TEST(GameSounds, EachMovesInPitchTheWayItsMomentDoes) {
  struct Case {
    std::string_view name;
    bool rises;
  };
  const Case cases[] = {{GameSounds::kWin, true},          {GameSounds::kShot, false}, {GameSounds::kReaperHit, false},
                        {GameSounds::kReaperDeath, false}, {GameSounds::kLose, false}, {GameSounds::kCatch, false}};
  for (const Case& c : cases) {
    const std::vector<float> s = made(c.name);
    const float length = static_cast<float>(s.size()) / GameSounds::kSampleRate;
    const float early = crossingRate(s, 0.0f, 0.08f);
    const float later = crossingRate(s, length * 0.5f, length * 0.8f);
    if (c.rises) {
      EXPECT_GT(later, early * 1.5f) << c.name;
    } else {
      EXPECT_LT(later, early / 1.3f) << c.name;
    }
  }
}

TEST(GameSounds, AnUnknownNameMakesNothing) {
  engine::LogCapture log;
  engine::AssetStore assets;
  AudioClip& clip = assets.create<AudioClip>("Music");
  clip.setSilence(0.5f);
  EXPECT_FALSE(GameSounds::make("Music", clip));
  EXPECT_EQ(log.count(LogLevel::Error, "'Music'"), 1u);
  EXPECT_FLOAT_EQ(clip.length(), 0.5f);
}

// Scene data that declares two of the sounds' clips (one played by a source), a clip of its
// own, and an event that happens to carry one of the sounds' names.
constexpr const char* kScene = R"({
  "assets": [
    { "asset": "AudioClip", "name": "Shot" },
    { "asset": "AudioClip", "name": "Win" },
    { "asset": "AudioClip", "name": "Music" },
    { "asset": "Signal", "name": "Lose" }
  ],
  "objects": [
    { "name": "Speaker", "components": [ { "component": "AudioSource", "clip": "Shot" } ] }
  ]
})";

TEST(GameSounds, AreAttachedToTheScenesClipsByName) {
  registerWispTypes();
  engine::World world;
  engine::AssetStore assets;
  engine::SceneLoader loader(world, assets);
  ASSERT_TRUE(loader.loadText(kScene, "sounds.json", engine::LoadTarget::Scene))
      << loader.problems().front().text();
  auto* music = assets.find<AudioClip>("Music");
  ASSERT_NE(music, nullptr);
  music->setSilence(2.0f);

  engine::LogCapture log;
  const GameSounds::Attached attached = GameSounds::attach(assets);
  EXPECT_EQ(attached.filled, 2u);    // Shot, Win
  EXPECT_EQ(attached.skipped, 1u);   // Lose is an event
  EXPECT_EQ(attached.created, 4u);   // the rest, for code that finds them by name
  EXPECT_EQ(log.count(LogLevel::Warning, "'Lose'"), 1u);

  // The source plays the very clip the scene declared, now holding the shot.
  auto* speaker = world.findObject("Speaker")->getComponent<engine::AudioSource>();
  ASSERT_NE(speaker, nullptr);
  ASSERT_EQ(speaker->clip.get(), assets.find<AudioClip>("Shot"));
  EXPECT_EQ(speaker->clip->samples(), made(GameSounds::kShot));
  EXPECT_EQ(assets.find<AudioClip>("Win")->samples(), made(GameSounds::kWin));
  for (std::string_view name : GameSounds::kNames) {
    if (name == GameSounds::kLose) continue;
    auto* clip = assets.find<AudioClip>(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->frameCount(), 0u) << name;
  }
  EXPECT_NE(assets.find<Signal>("Lose"), nullptr);  // left as it was
  EXPECT_FLOAT_EQ(music->length(), 2.0f);

  // Attaching again refills the same clips and adds nothing.
  const GameSounds::Attached again = GameSounds::attach(assets);
  EXPECT_EQ(again.filled, 6u);
  EXPECT_EQ(again.created, 0u);
}

TEST(GameSounds, TheGamesOwnSceneGetsEverySound) {
  HeadlessOptions o;
  o.headless = true;
  const GameData data = GameData::locate(o.levelsDir);
  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  ASSERT_TRUE(data.readLevels(levels, problems)) << problems.front().text();
  HeadlessGame game(o, true);
  ASSERT_EQ(game.start(levels, data.sceneFile, stderr), HeadlessGame::StartResult::Started);
  const GameSounds::Attached attached = GameSounds::attach(game.assets());
  EXPECT_EQ(attached.skipped, 0u);
  EXPECT_EQ(attached.filled + attached.created, GameSounds::kNames.size());
  for (std::string_view name : GameSounds::kNames) {
    auto* clip = game.assets().find<AudioClip>(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length(), 0.0f) << name;
  }
  game.quit();
}

}  // namespace

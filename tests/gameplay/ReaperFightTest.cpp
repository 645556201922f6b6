/*
 * Plays the tapping fight on an input manager and a tutorial overlay without a level, and checks
 * the health bar by itself. Taps are queued as press and release, and the manager answers them
 * with signals that are logged in order, so the tests can count hits and see what came last. What
 * a tap does depends on the state before it: it closes an open tutorial, is ignored while roaming,
 * or takes a hit point in the fight until the last one brings the death.
 */
#include <gtest/gtest.h>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/HpBar.h"
#include "gameplay/InputManager.h"
#include "support/Fields.h"

namespace {

using engine::Ref;

// The members are created in the order they are declared, so the world and the assets must come
// before the references taken from them.
struct Fight {
  engine::World world;
  engine::ScriptedInput input;
  engine::AssetStore assets;
  InputManager& taps = world.createObject("Input").addComponent<InputManager>();
  TutorialManager& overlay = world.createObject("Overlay").addComponent<TutorialManager>();
  TutorialType& move = assets.create<TutorialType>("move");
  TutorialType& tap = assets.create<TutorialType>("tap");
  std::vector<std::string> events;

  Fight() {
    world.setInputBackend(&input);
    // Each name serves as the asset's key, the logged event and the name of the manager's field,
    // so all three must stay the same. The listener can keep the pointer because string literals
    // outlive the loop.
    for (const char* name : {"hitReaper", "showTutorial", "hideTutorial", "reaperDeath"}) {
      auto& s = assets.create<Signal>(name);
      s.bind(taps, [this, name] { events.emplace_back(name); });
      testing_support::field<Ref<Signal>>(taps, name) = Ref<Signal>(s);
    }
    taps.move = Ref<TutorialType>(move);
    taps.tap = Ref<TutorialType>(tap);
    taps.TM = Ref<TutorialManager>(overlay);
    // Steps one frame so the components are running before a test calls them.
    world.frame();
  }
  void tapOnce() {
    input.press({540, 1200});
    world.frame();
    input.release({540, 1200});
    world.frame();
  }
  std::size_t count(const std::string& name) const {
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), name));
  }
};

TEST(ReaperFight, SixteenTapsAfterTheTutorialOpens) {
  Fight f;
  f.taps.GameStarted();
  EXPECT_EQ(f.overlay.tutorialType.get(), &f.move);
  f.tapOnce();  // closes the steering tutorial
  f.tapOnce();  // roaming: ignored
  // Drops the signals of the steering tutorial, so the counts below belong to the fight alone.
  f.events.clear();
  f.taps.TutorialOpen();
  EXPECT_EQ(f.overlay.tutorialType.get(), &f.tap);
  // The first tap closes the tutorial, the next fourteen are hits, and the sixteenth takes the
  // last of 15 points and raises the death instead of a hit.
  for (int i = 0; i < 16; ++i) f.tapOnce();
  EXPECT_EQ(f.count("showTutorial"), 1U);
  EXPECT_EQ(f.count("hideTutorial"), 1U);
  EXPECT_EQ(f.count("hitReaper"), 14U);
  EXPECT_EQ(f.count("reaperDeath"), 1U);
  EXPECT_EQ(f.events.back(), "reaperDeath");
  f.tapOnce();
  EXPECT_EQ(f.count("hitReaper"), 14U) << "taps after the death are ignored";
}

TEST(ReaperFight, EveryTapOfAStormCounts) {
  // Ten taps a frame, faster than frames: each one is a tap step of its own.
  struct Case {
    int taps;
    std::size_t hits;
    std::size_t deaths;
    int hitPointsLeft;
  };
  // Ten taps are one to close the tutorial and nine hits, leaving 15 - 9 = 6 points. Of 100 taps
  // the last 84 come after the death and change nothing.
  const Case cases[] = {{10, 9, 0, 6}, {16, 14, 1, 0}, {100, 14, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taps);
    Fight f;
    f.taps.GameStarted();
    f.tapOnce();
    f.taps.TutorialOpen();
    f.events.clear();
    for (int i = 0; i < c.taps; ++i) {
      f.input.press({540.0f + static_cast<float>(i % 7), 1200.0f});
      f.input.release({540.0f + static_cast<float>(i % 7), 1200.0f});
      // Steps a frame after every tenth tap; with 16 taps the last six are left to the loop below.
      if (i % 10 == 9) f.world.frame();
    }
    int frames = 0;
    // The limit of 1000 keeps a queue that never empties from hanging the test.
    for (; !f.input.idle() && frames < 1000; ++frames) f.world.frame();
    EXPECT_LE(frames, c.taps);
    EXPECT_EQ(f.count("hideTutorial"), 1U);
    EXPECT_EQ(f.count("hitReaper"), c.hits);
    EXPECT_EQ(f.count("reaperDeath"), c.deaths);
    EXPECT_EQ(f.taps.hitPointsLeft(), c.hitPointsLeft);
  }
}

TEST(ReaperFight, TheFirstTapOfARunClosesATutorialEvenIfNoneWasShown) {
  Fight f;
  f.tapOnce();
  EXPECT_EQ(f.events, std::vector<std::string>{"hideTutorial"});
}

TEST(ReaperFight, APressInTheFrameGameplayStartsClosesTheSteeringTutorial) {
  Fight f;
  f.tapOnce();  // the run's first tap, out of the way
  f.input.press({540, 1200});
  f.world.frame();  // the tap step has run: roaming, ignored
  f.events.clear();
  // No frame follows before the check, so the call itself must both show the tutorial and close it
  // for this frame's press.
  f.taps.GameStarted();  // later in the same frame
  EXPECT_EQ(f.events, (std::vector<std::string>{"showTutorial", "hideTutorial"}));
  f.input.release({540, 1200});
  f.world.frame();
  // Puts a frame without a press between the release and the next start.
  f.world.frame();
  f.taps.GameStarted();  // a start in a frame without a press leaves the tutorial open
  EXPECT_EQ(f.events.back(), "showTutorial");
}

TEST(ReaperFight, OpeningTheTappingTutorialAgainDoesNotRestoreHealth) {
  Fight f;
  f.taps.GameStarted();
  f.taps.TutorialOpen();
  for (int i = 0; i < 6; ++i) f.tapOnce();  // closes, then 5 hits
  f.taps.TutorialOpen();
  // Five hits left 10 points. One tap closes the tutorial, nine more are hits and the tenth kills,
  // so hitReaper is raised 5 + 9 = 14 times.
  for (int i = 0; i < 11; ++i) f.tapOnce();  // closes, then 10 hits: 15 in all
  EXPECT_EQ(f.count("reaperDeath"), 1U);
  EXPECT_EQ(f.count("hitReaper"), 14U);
}

TEST(HpBar, FifteenHitsEmptyTheBarAndMoreKeepItEmpty) {
  engine::World world;
  engine::AssetStore assets;
  auto& maxHp = assets.create<FixedFloat>("maxHp");
  auto& damage = assets.create<FixedFloat>("damage");
  maxHp.setInitialValue(15.0f);
  damage.setInitialValue(1.0f);
  auto& bar = world.createObject("Bar");
  auto& hp = bar.addComponent<HpBar>();
  auto& image = bar.addComponent<engine::Image>();
  image.type = engine::Image::Type::Filled;
  // Starts away from full, so the 1.0 after the first frame must have been set by the bar itself.
  image.setFillAmount(0.3f);
  hp.maxHp = Ref<FixedFloat>(maxHp);
  hp.damageAmount = Ref<FixedFloat>(damage);
  hp.bar = Ref<engine::Image>(image);
  world.frame();
  EXPECT_EQ(image.fillAmount(), 1.0f);
  hp.UpdateBar();
  EXPECT_NEAR(image.fillAmount(), 14.0f / 15.0f, 1e-6f);
  // Together with the hit above this makes 17, two more than the 15 points, so the fill must stop
  // at zero and not go below it.
  for (int i = 0; i < 16; ++i) hp.UpdateBar();
  EXPECT_EQ(image.fillAmount(), 0.0f);
}

}  // namespace

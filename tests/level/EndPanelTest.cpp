/*
 * Runs an end panel's wait frame by frame and records which outcome signal comes out of it. Panel
 * wires a world, the shared state, the delay and two signals that append to screens, so that list
 * shows how many screens came up and in which order. The frame counts rest on 60 frames to the
 * second.
 */
#include <gtest/gtest.h>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include <set>
#include "level/EndPanelBehaviour.h"

namespace {

struct Panel {
  engine::World world;
  engine::AssetStore assets;
  // The references here are filled in declaration order, so world and assets must stay above them.
  EndPanelBehaviour& panel = world.createObject("EndPanel").addComponent<EndPanelBehaviour>();
  SharedBool& state = assets.create<SharedBool>("gameState");
  FixedFloat& delay = assets.create<FixedFloat>("delay");
  std::vector<std::string> screens;

  explicit Panel(float seconds) {
    delay.setInitialValue(seconds);
    panel.gameState = engine::Ref<SharedBool>(state);
    panel.delayToShowEndPanel = engine::Ref<FixedFloat>(delay);
    auto& win = assets.create<Signal>("win");
    auto& lose = assets.create<Signal>("lose");
    win.bind(panel.object(), [this] { screens.emplace_back("win"); });
    lose.bind(panel.object(), [this] { screens.emplace_back("lose"); });
    panel.OnActivateWinScreen = engine::Ref<Signal>(win);
    panel.OnActivateLoseScreen = engine::Ref<Signal>(lose);
    world.frame();
  }
};

TEST(EndPanel, TheOutcomeIsReadAtTheEndOfTheWait) {
  Panel p(0.5f);
  p.panel.ShowPanel();
  EXPECT_TRUE(p.screens.empty()) << "never inside the call";
  p.world.frames(15);
  // Set halfway through the wait: a state read at the call would give lose, not win.
  p.state.set(true);
  p.world.frames(14);
  EXPECT_TRUE(p.screens.empty());
  p.world.frame();  // 30 frames = 0.5 s
  EXPECT_EQ(p.screens, std::vector<std::string>{"win"});
}

TEST(EndPanel, APauseHoldsTheWaitAndTwoCallsGiveTwoScreens) {
  Panel p(0.2f);
  p.panel.ShowPanel();
  p.panel.ShowPanel();
  // The 0.2 s wait is 12 frames: 6 run before the pause and 6 after it, and the 100 between count
  // for nothing.
  p.world.frames(6);
  p.world.time().setTimeScale(0.0f);
  p.world.frames(100);
  EXPECT_TRUE(p.screens.empty());
  p.world.time().setTimeScale(1.0f);
  p.world.frames(6);
  EXPECT_EQ(p.screens, (std::vector<std::string>{"lose", "lose"}));
}

TEST(EndPanel, WithoutTheStateItSaysSoAndTossesACoin) {
  // Seeded once, outside the loop: seeding on each pass would repeat the same toss, and seen would
  // hold one outcome.
  engine::Random::seed(7);
  std::set<std::string> seen;
  for (int i = 0; i < 12; ++i) {
    Panel p(0.0f);
    engine::LogCapture log;
    p.panel.gameState.reset();
    p.panel.ShowPanel();
    p.world.frame();
    ASSERT_EQ(p.screens.size(), 1U);
    seen.insert(p.screens[0]);
    EXPECT_EQ(log.count(engine::LogLevel::Error, EndPanelBehaviour::kMissingStateError), 1U);
  }
  EXPECT_EQ(seen.size(), 2U) << "both outcomes come up";
}

}  // namespace

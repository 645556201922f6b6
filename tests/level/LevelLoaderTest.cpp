/*
 * Follows a level from request to announcement, frame by frame. In the first frame the debugger
 * raises a request, which runs through the save manager to the loader; the clone then shows in
 * levelInScene and its announcement in loadedEvents. Later tests ask again by reload, by held
 * signal or with a bad index, and the last two look at the debugger's forced level and its skip
 * switch.
 */
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "level/LevelFixture.h"

namespace {

using testing_support::LevelFixture;

TEST(LevelLoader, TheFirstLoadClonesInsideTheRequestAndAnnouncesOneFrameLater) {
  LevelFixture f(3);
  f.world.frame();  // frame 1: the debugger's request, the clone is made inside it
  EXPECT_EQ(f.levelInScene(), "Level0");
  EXPECT_TRUE(f.loadedEvents.empty());
  f.world.frame();
  EXPECT_EQ(f.loadedEvents, std::vector<int>{2});
}

// Asks for a reload from inside a frame, as the end panel's road does.
class ReloadOnFrame final : public engine::Component {
  ENGINE_COMPONENT(ReloadOnFrame, engine::Component)

public:
  LevelManagerDebugger* debugger = nullptr;
  // Frames count from 1, so the default 0 asks for nothing. The debugger must be set before this
  // frame comes, as it is used without a check.
  std::uint64_t atFrame = 0;
  void onFrame() override {
    if (world().time().frameCount() == atFrame) debugger->ReloadLevelRaise();
  }
};

TEST(LevelLoader, AReloadDestroysTheOldCloneWaitsAFrameAndMakesAFreshOne) {
  LevelFixture f(3);
  auto& trigger = f.world.createObject("Trigger").addComponent<ReloadOnFrame>();
  trigger.debugger = f.debugger;
  trigger.atFrame = 3;
  f.world.frames(2);
  // This reference turns false once the object is destroyed, which is how the end of the old clone
  // is seen.
  engine::Ref<engine::SceneObject> first = f.currentLevelObject.get();
  f.world.frame();  // frame 3: the request; the old clone is removed at the end of it
  EXPECT_FALSE(first);
  f.world.frame();  // frame 4: the new clone is made
  EXPECT_EQ(f.levelInScene(), "Level0");
  EXPECT_TRUE(f.loadedEvents.size() == 1U);
  f.world.frame();  // frame 5: announced
  EXPECT_EQ(f.loadedEvents, (std::vector<int>{2, 5}));
  std::size_t clones = 0;
  for (auto* root : f.world.rootObjects())
    if (root->name().find("(Clone)") != std::string::npos) ++clones;
  EXPECT_EQ(clones, 1U);
}

TEST(LevelLoader, HeldModeLoadsOnlyTheLastRecordedIndexOnTheSignal) {
  LevelFixture f(3);
  f.loader->waitSignalBeforeLoad = true;
  // The first frame's own request, for level 0, is held back as well; the two calls after it
  // replace the recorded index with 1 and then 2.
  f.world.frame();
  f.loader->StartLoadingLevel(1);
  f.loader->StartLoadingLevel(2);
  EXPECT_EQ(f.levelInScene(), "");
  f.loader->LoadAfterSignal();
  EXPECT_EQ(f.levelInScene(), "Level2");

  LevelFixture g(3);
  g.loader->waitSignalBeforeLoad = true;
  g.world.frame();
  g.loader->LoadAfterSignal();
  EXPECT_EQ(g.levelInScene(), "Level0") << "with no earlier request, entry 0";
}

TEST(LevelLoader, AnIndexOutsideTheListEndsTheRoadWithAnError) {
  LevelFixture f(3);
  f.world.frames(2);
  engine::LogCapture log;
  engine::Ref<engine::SceneObject> old = f.currentLevelObject.get();
  // The old level goes before the index is refused, so 7 in a list of 3 leaves the scene empty.
  // The three frames leave time for a wrong announcement to show.
  f.loader->StartLoadingLevel(7);
  f.world.frames(3);
  EXPECT_FALSE(old) << "the old level is already gone";
  EXPECT_EQ(f.levelInScene(), "");
  EXPECT_EQ(f.loadedEvents.size(), 1U);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "index 7 is outside the list 'levels' of 3 entries"), 1U);
}

TEST(LevelDebugger, AForcedLevelOnlyCountsWhenTheStoreWasReadFirst) {
  LevelFixture f(10);
  f.world.preferences().setInt("LevelIndex", 3);
  f.debugger->forceLevel = true;
  f.debugger->forceLevelIndex = 5;
  f.world.frame();
  EXPECT_EQ(f.currentLevel.get(), 3) << "the first update reads the store and replaces the forced value";

  LevelFixture g(10);
  g.world.preferences().setInt("LevelIndex", 3);
  // With the store already read here, the first frame's update no longer puts 3 over the forced 5.
  g.save->LoadPlayerPref();
  g.debugger->forceLevel = true;
  g.debugger->forceLevelIndex = 5;
  g.world.frame();
  EXPECT_EQ(g.currentLevel.get(), 5);
}

TEST(LevelDebugger, ReloadKeepsTheLevelAndSkipLevelsSwitchesTheTutorialList) {
  LevelFixture f(10);
  f.world.frame();
  const int played = f.levelsPlayed.get();
  f.debugger->ReloadLevelRaise();
  EXPECT_EQ(f.currentLevel.get(), 0);
  EXPECT_EQ(f.levelsPlayed.get(), played) << "no new level was unlocked";
  // Takes the tutorial list away from the save manager; switching back hands over the same asset,
  // hence the comparison of addresses.
  f.debugger->SetSkipLevels(false);
  EXPECT_FALSE(f.save->tutorialLevels());
  f.debugger->SetSkipLevels(true);
  EXPECT_EQ(f.save->tutorialLevels().get(), &f.tutorials);
  EXPECT_TRUE(f.debugger->SkipLevels());
}

}  // namespace

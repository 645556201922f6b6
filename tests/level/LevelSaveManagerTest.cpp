#include <gtest/gtest.h>

#include "engine/prefs/MemoryPreferences.h"
#include "level/LevelFixture.h"

namespace {

using testing_support::LevelFixture;

TEST(LevelSaveManager, TheWorkedProgressionOverTenLevels) {
  LevelFixture f(10);
  f.world.frame();  // the debugger requests the stored level: 0 on an empty store
  std::vector<int> loaded{f.currentLevel.get()};
  for (int i = 0; i < 14; ++i) {
    f.debugger->NextLevelRaise();
    loaded.push_back(f.currentLevel.get());
  }
  // The first pass plays every level; the request for 10 ends it, wraps to 0 and skips
  // both tutorial levels; later passes run 2 to 9.
  EXPECT_EQ(loaded, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5, 6}));
  EXPECT_EQ(f.world.preferences().getInt("TutorialAvailable", 1), 0);
  EXPECT_EQ(f.world.preferences().getInt("LevelIndex"), 6);
  EXPECT_EQ(f.levelsPlayed.get(), 15) << "levels played count on without wrapping";
  EXPECT_EQ(f.world.preferences().getInt("LevelIndexPlayed"), 15);
  for (int i = 0; i < 4; ++i) f.debugger->NextLevelRaise();  // 7, 8, 9, then 10 -> 2 again
  EXPECT_EQ(f.currentLevel.get(), 2);
}

TEST(LevelSaveManager, ResolvesRequestsByTheStoredStateAndTheTutorialList) {
  struct Case {
    const char* what;
    int stored;             // LevelIndex in the store, -1 for none
    int tutorialAvailable;  // -1 for none
    int current;            // written to the current level after the stored values were read
    std::vector<int> tutorials;
    bool withTutorialList;
    int resolved;
    int tutorialAvailableAfter;
  };
  const Case cases[] = {
      {"a request at the list's count ends the first pass in the same call", -1, -1, 10, {0, 1}, true, 2, 0},
      {"23 of 10 without skipping wraps to 3", -1, 0, 23, {}, false, 3, 0},
      {"tutorials listed out of order are still all skipped", -1, 0, 11, {2, 1}, true, 3, 0},
      {"no tutorial list: the wrapped index is used even after the first pass", -1, 0, 10, {}, false, 0, 0},
      {"a negative level keeps its sign in the wrap", -1, 1, -3, {0, 1}, true, -3, 1},
  };
  for (const Case& c : cases) {
    LevelFixture f(10, c.tutorials);
    if (c.stored >= 0) f.world.preferences().setInt("LevelIndex", c.stored);
    if (c.tutorialAvailable >= 0) f.world.preferences().setInt("TutorialAvailable", c.tutorialAvailable);
    f.save->levelSet = engine::Ref<ObjectList>(f.levels);
    f.save->setTutorialLevels(c.withTutorialList ? engine::Ref<IntList>(f.tutorials) : engine::Ref<IntList>());
    f.save->LoadPlayerPref();
    f.currentLevel.set(c.current);
    std::vector<int> raised;
    f.dataLoaded.bind(f.holder, [&](const int& v) { raised.push_back(v); });
    f.save->UpdatePlayerPref();
    EXPECT_EQ(f.currentLevel.get(), c.resolved) << c.what;
    EXPECT_EQ(raised, std::vector<int>{c.resolved}) << c.what;
    EXPECT_EQ(f.world.preferences().getInt("LevelIndex"), c.resolved) << c.what;
    EXPECT_EQ(f.world.preferences().getInt("TutorialAvailable", 1), c.tutorialAvailableAfter) << c.what;
  }
}

TEST(LevelSaveManager, LoadingReadsTheStoredProgress) {
  struct Case {
    int storedIndex, storedPlayed;  // -1: absent
    int current, played;
  };
  const Case cases[] = {{-1, -1, 0, 1}, {3, -1, 3, 3}, {3, 12, 3, 12}, {0, -1, 0, 1}};
  for (const Case& c : cases) {
    LevelFixture f(10);
    if (c.storedIndex >= 0) f.world.preferences().setInt("LevelIndex", c.storedIndex);
    if (c.storedPlayed >= 0) f.world.preferences().setInt("LevelIndexPlayed", c.storedPlayed);
    f.save->LoadPlayerPref();
    EXPECT_EQ(f.currentLevel.get(), c.current);
    EXPECT_EQ(f.levelsPlayed.get(), c.played);
  }
}

TEST(LevelSaveManager, TheFirstUpdateReplacesAnEarlierWriteWithTheStoredLevel) {
  LevelFixture f(10);
  f.world.preferences().setInt("LevelIndex", 4);
  f.save->levelSet = engine::Ref<ObjectList>(f.levels);
  f.currentLevel.set(7);
  f.save->UpdatePlayerPref();
  EXPECT_EQ(f.currentLevel.get(), 4);
}

TEST(LevelSaveManager, ADifferentSaveKeyKeepsItsOwnProgress) {
  LevelFixture f(10);
  f.save->saveKey = "Chapter2";
  f.save->levelSet = engine::Ref<ObjectList>(f.levels);
  f.currentLevel.set(5);
  f.save->initialized = true;
  f.save->UpdatePlayerPref();
  f.save->UpdatePlayerTotalLevel();
  EXPECT_EQ(f.world.preferences().getInt("Chapter2"), 5);
  EXPECT_TRUE(f.world.preferences().hasKey("Chapter2Played"));
  EXPECT_FALSE(f.world.preferences().hasKey("LevelIndex"));
}

}  // namespace

/*
 * Checks how the save manager turns stored progress and requests into the level to play. Loading
 * puts the stored values into currentLevel and levelsPlayed and repairs bad ones; an update wraps
 * currentLevel into the list, skips tutorials once the first pass is over, stores the result and
 * raises dataLoaded. The first update reads the store itself unless that was done before, so a
 * test that wants its own currentLevel kept loads first or sets initialized.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/log/LogCapture.h"
#include "engine/prefs/MemoryPreferences.h"
#include "level/LevelFixture.h"

namespace {

using testing_support::LevelFixture;

TEST(LevelSaveManager, TheWorkedProgressionOverTenLevels) {
  LevelFixture f(10);
  f.world.frame();  // the debugger requests the stored level: 0 on an empty store
  std::vector<int> loaded{f.currentLevel.get()};
  // Each raise runs the whole request before it returns, so currentLevel can be read at once.
  // Raises 1 to 9 give levels 1 to 9, raise 10 gives 2 and raise 14 gives 6.
  for (int i = 0; i < 14; ++i) {
    f.debugger->NextLevelRaise();
    loaded.push_back(f.currentLevel.get());
  }
  // The first pass plays every level; the request for 10 ends it, wraps to 0 and skips
  // both tutorial levels; later passes run 2 to 9.
  EXPECT_EQ(loaded, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5, 6}));
  EXPECT_EQ(f.world.preferences().getInt("TutorialAvailable", 1), 0);
  EXPECT_EQ(f.world.preferences().getInt("LevelIndex"), 6);
  // The first load on an empty store gives 1, and the 14 raises add the rest.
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
  // The wrap is the remainder by 10, then listed tutorials are stepped over: 11 gives 1, which is
  // listed, as is 2, so 3. 19 gives 9, listed, then 0, listed too, so 1. The remainder of -3 is
  // -3, since C++ keeps the sign of the dividend. With 14 and all ten listed, 4 stays. An absent
  // TutorialAvailable counts as a first pass still running, which the request for 10 ends.
  const Case cases[] = {
      {"a request at the list's count ends the first pass in the same call", -1, -1, 10, {0, 1}, true, 2, 0},
      {"23 of 10 without skipping wraps to 3", -1, 0, 23, {}, false, 3, 0},
      {"tutorials listed out of order are still all skipped", -1, 0, 11, {2, 1}, true, 3, 0},
      {"no tutorial list: the wrapped index is used even after the first pass", -1, 0, 10, {}, false, 0, 0},
      {"a negative level keeps its sign in the wrap", -1, 1, -3, {0, 1}, true, -3, 1},
      {"a tutorial at the end of the list wraps past the start's tutorials", -1, 0, 19, {9, 0}, true, 1, 0},
      {"a list of tutorials only stays inside the list", -1, 0, 14, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true, 4, 0},
  };
  for (const Case& c : cases) {
    LevelFixture f(10, c.tutorials);
    if (c.stored >= 0) f.world.preferences().setInt("LevelIndex", c.stored);
    if (c.tutorialAvailable >= 0) f.world.preferences().setInt("TutorialAvailable", c.tutorialAvailable);
    // No frame runs here, so the debugger does not hand over the lists and the test does it.
    f.save->levelSet = engine::Ref<ObjectList>(f.levels);
    f.save->setTutorialLevels(c.withTutorialList ? engine::Ref<IntList>(f.tutorials) : engine::Ref<IntList>());
    // Must come before currentLevel is set: otherwise the update would read the store and replace
    // the case's value.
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
  // Without a stored count, the played count falls back to the level index but is at least 1:
  // index 3 gives 3, index 0 gives 1.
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

TEST(LevelSaveManager, StoredValuesOutOfRangeAreRepairedWithAWarning) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* what;
    int storedIndex, storedPlayed;  // played -99: absent
    int current, played;            // after loading
    int indexAfter;                 // stored under LevelIndex after loading
    bool playedKept;                // LevelIndexPlayed still stored
    std::size_t warnings;
  };
  // The list has 10 entries, so 9 is the last good index and 10 goes back to 0. A negative count
  // is dropped from the store and taken from the level: -3 at level 4 gives 4.
  const Case cases[] = {
      {"a negative index starts at the first level", -1, -99, 0, 1, 0, false, 1},
      {"the smallest index too", kMin, 5, 0, 5, 0, true, 1},
      {"an index past the list's end (a shorter list)", 10, 7, 0, 7, 0, true, 1},
      {"the last level is kept", 9, -99, 9, 9, 9, false, 0},
      {"a negative played count counts from the level", 4, -3, 4, 4, 4, false, 1},
      {"the largest played count is read as it is", 2, kMax, 2, kMax, 2, true, 0},
  };
  for (const Case& c : cases) {
    LevelFixture f(10);
    engine::Preferences& prefs = f.world.preferences();
    prefs.setInt("LevelIndex", c.storedIndex);
    if (c.storedPlayed != -99) prefs.setInt("LevelIndexPlayed", c.storedPlayed);
    // The upper bound comes from this list, so it has to be set before loading.
    f.save->levelSet = engine::Ref<ObjectList>(f.levels);
    engine::LogCapture log;
    f.save->LoadPlayerPref();
    EXPECT_EQ(f.currentLevel.get(), c.current) << c.what;
    EXPECT_EQ(f.levelsPlayed.get(), c.played) << c.what;
    EXPECT_EQ(prefs.getInt("LevelIndex"), c.indexAfter) << c.what;
    EXPECT_EQ(prefs.hasKey("LevelIndexPlayed"), c.playedKept) << c.what;
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "stored"), c.warnings) << c.what;
  }
}

TEST(LevelSaveManager, AStoredNegativeIndexStillGivesALevel) {
  LevelFixture f(10);
  f.world.preferences().setInt("LevelIndex", -1);
  engine::LogCapture log;
  // The stored -1 is repaired on loading, before it can pick an entry; a negative value put in
  // currentLevel afterwards keeps its sign, as the -3 case above shows.
  f.world.frames(3);
  EXPECT_EQ(f.levelInScene(), "Level0");
  EXPECT_EQ(f.world.preferences().getInt("LevelIndex"), 0);
  EXPECT_EQ(log.count(engine::LogLevel::Error, ""), 0u);
}

TEST(LevelSaveManager, ThePlayedCountStopsAtTheLargestValue) {
  LevelFixture f(10);
  f.world.preferences().setInt("LevelIndexPlayed", std::numeric_limits<int>::max() - 1);
  f.save->LoadPlayerPref();
  f.save->UpdatePlayerTotalLevel();
  // The first call already reached the largest int, so one more plain addition would overflow; the
  // count has to stay put.
  f.save->UpdatePlayerTotalLevel();
  EXPECT_EQ(f.levelsPlayed.get(), std::numeric_limits<int>::max());
  EXPECT_EQ(f.world.preferences().getInt("LevelIndexPlayed"), std::numeric_limits<int>::max());
}

TEST(LevelSaveManager, TheFirstUpdateReplacesAnEarlierWriteWithTheStoredLevel) {
  LevelFixture f(10);
  f.world.preferences().setInt("LevelIndex", 4);
  f.save->levelSet = engine::Ref<ObjectList>(f.levels);
  f.currentLevel.set(7);
  // No load came before, so this update reads 4 from the store over the 7.
  f.save->UpdatePlayerPref();
  EXPECT_EQ(f.currentLevel.get(), 4);
}

TEST(LevelSaveManager, ADifferentSaveKeyKeepsItsOwnProgress) {
  LevelFixture f(10);
  f.save->saveKey = "Chapter2";
  f.save->levelSet = engine::Ref<ObjectList>(f.levels);
  f.currentLevel.set(5);
  // Marks the store as read, so the update keeps the 5. The played count's key is the save key
  // with Played added, here Chapter2Played.
  f.save->initialized = true;
  f.save->UpdatePlayerPref();
  f.save->UpdatePlayerTotalLevel();
  EXPECT_EQ(f.world.preferences().getInt("Chapter2"), 5);
  EXPECT_TRUE(f.world.preferences().hasKey("Chapter2Played"));
  EXPECT_FALSE(f.world.preferences().hasKey("LevelIndex"));
}

}  // namespace

// The theme manager: the index walked with and without cycling, every application
// announced, the index kept under "CurrentThemeIndex" and read back on the next run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/MemoryPreferences.h"
#include "support/TempFolder.h"
#include "theme/ThemeManager.h"

namespace {

using engine::Ref;

// A manager over `count` themes named t0, t1, ..., its fields assigned, and every
// announcement heard.
struct Themes {
  // Declaration order matters: the references below are initialised from the world and the asset
  // store, so both must be built before them.
  engine::World world;
  engine::AssetStore assets;
  SharedTheme& current = assets.create<SharedTheme>("currentTheme");
  ThemeSignal& changed = assets.create<ThemeSignal>("onThemeChanged");
  ThemeList& list = assets.create<ThemeList>("themes");
  engine::SceneObject& object = world.createObject("Themes");
  ThemeManager* manager = nullptr;
  std::vector<std::string> heard;

  // The world keeps working with the preferences it is given here, so a test declares them before
  // the fixture, which makes them outlive it.
  Themes(int count, bool cycle, bool loadOnStart, engine::Preferences& prefs) {
    world.setPreferences(&prefs);
    for (int i = 0; i < count; ++i) list.add(Ref<ThemeData>(assets.create<ThemeData>("t" + std::to_string(i))));
    changed.bind(object, [this](const Ref<ThemeData>& t) { heard.push_back(t ? t->name() : "none"); });
    // The object is inactive while the manager is added and filled in, so whatever the manager
    // does on becoming active finds its fields assigned.
    object.setActive(false);
    manager = &object.addComponent<ThemeManager>();
    manager->currentTheme = Ref<SharedTheme>(current);
    manager->onThemeChanged = Ref<ThemeSignal>(changed);
    manager->themeList = Ref<ThemeList>(list);
    manager->IsCycleThemeActive = cycle;
    manager->loadThemeOnStart = loadOnStart;
    object.setActive(true);
  }
  // NextTheme `n` times; the index after each call.
  std::vector<int> next(int n) {
    std::vector<int> seen;
    for (int i = 0; i < n; ++i) {
      manager->NextTheme();
      seen.push_back(manager->CurrentThemeIndex());
    }
    return seen;
  }
};

TEST(ThemeManager, NextThemeWrapsWhenCyclingAndStaysOnTheLastOtherwiseAnnouncingEveryCall) {
  struct Case {
    int themes;
    bool cycle;
    std::vector<int> indices;
  };
  // The starting index 0 is not listed. With three themes, four calls give 1, 2, 0 by wrapping and
  // then 1; without cycling the third and fourth calls stay on 2. A single theme stays on 0 either
  // way.
  const Case cases[] = {
      {3, true, {1, 2, 0, 1}},
      {3, false, {1, 2, 2, 2}},
      {1, true, {0, 0, 0}},
      {1, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    // Fresh preferences for each case, so that no index stored by one case reaches the next.
    engine::MemoryPreferences prefs;
    Themes t(c.themes, c.cycle, false, prefs);
    const std::string what = std::to_string(c.themes) + " themes, cycling " + (c.cycle ? "on" : "off");
    EXPECT_EQ(t.next(static_cast<int>(c.indices.size())), c.indices) << what;
    std::vector<std::string> announced;
    for (int i : c.indices) announced.push_back("t" + std::to_string(i));
    EXPECT_EQ(t.heard, announced) << what << ": every call applies and announces, the same theme again included";
    EXPECT_EQ(t.current.get().get(), t.list.at(c.indices.back()).get()) << what;
    // The default -5 can be no index, so an entry that was not stored fails the comparison.
    EXPECT_EQ(prefs.getInt(ThemeManager::kCurrentThemeIndexKey, -5), c.indices.back()) << what;
  }
}

TEST(ThemeManager, AnnouncesAfterWritingTheThemeAndBeforeStoringTheIndex) {
  engine::MemoryPreferences prefs;
  Themes t(2, true, false, prefs);
  std::vector<std::pair<std::string, int>> seen;
  // This second listener looks at the shared theme and the preferences while the announcement is
  // under way, which is how the order of the steps becomes visible.
  t.changed.bind(t.object, [&](const Ref<ThemeData>&) {
    seen.emplace_back(t.current.get()->name(), prefs.getInt(ThemeManager::kCurrentThemeIndexKey, -1));
  });
  t.manager->NextTheme();
  // From index 0 of two themes the call moves to t1. The shared theme already shows it, while the
  // preferences still return the default -1. This is compared before ApplyTheme, whose
  // announcement would add a second entry.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"t1", -1}}));
  t.manager->ApplyTheme();
  EXPECT_EQ(t.heard, (std::vector<std::string>{"t1", "t1"})) << "applying the theme in force announces it again";
}

TEST(ThemeManager, LoadsTheStoredThemeBeforeTheFirstFrameOnlyWhenAskedTo) {
  struct Case {
    const char* what;
    bool loadOnStart;
    int stored;  // -1: nothing stored
    std::vector<std::string> heard;
    int index;
  };
  const Case cases[] = {
      {"stored 2, loaded", true, 2, {"t2"}, 2},
      {"nothing stored, loaded", true, -1, {"t0"}, 0},
      {"stored index beyond a shortened list starts over", true, 7, {"t0"}, 0},
      {"not loaded", false, 2, {}, 0},
  };
  for (const Case& c : cases) {
    engine::MemoryPreferences prefs;
    // For -1 the key stays absent, which is a different case from a stored number out of range.
    if (c.stored >= 0) prefs.setInt(ThemeManager::kCurrentThemeIndexKey, c.stored);
    Themes t(3, true, c.loadOnStart, prefs);
    EXPECT_TRUE(t.heard.empty()) << c.what << ": nothing before the first frame";
    t.world.frame();
    EXPECT_EQ(t.heard, c.heard) << c.what;
    EXPECT_EQ(t.manager->CurrentThemeIndex(), c.index) << c.what;
    t.world.frame();
    EXPECT_EQ(t.heard.size(), c.heard.size()) << c.what << ": once, not every frame";
  }
}

TEST(ThemeManager, DestroyedItStoresTheIndexItReachedReplacingTheStoredOne) {
  // The stored 2 is not loaded, so the manager counts from 0: no call leaves 0 and one call leaves
  // 1. Had it started from 2, one call would wrap to 0 and the test would fail.
  for (int nexts : {0, 1}) {
    engine::MemoryPreferences prefs;
    prefs.setInt(ThemeManager::kCurrentThemeIndexKey, 2);
    Themes t(3, true, false, prefs);
    t.world.frame();
    t.next(nexts);
    t.world.destroy(t.object);
    // The destruction is carried out by the frame, so the preferences are read after it.
    t.world.frame();
    EXPECT_EQ(prefs.getInt(ThemeManager::kCurrentThemeIndexKey, -1), nexts) << nexts << " NextTheme calls";
  }
}

TEST(ThemeManager, TheChosenThemeSurvivesARestart) {
  testing_support::TempFolder folder;
  const std::string file = (folder.path / "preferences.json").string();
  {
    // The first run lives in its own block, so the second one can learn the index from the file
    // alone.
    engine::FilePreferences prefs(file);
    Themes t(3, true, true, prefs);
    t.world.frame();
    t.next(2);
    t.world.destroy(t.object);
    t.world.frame();
    // Saved after the manager is gone, so that the index it stores on destruction is in the file
    // too.
    ASSERT_TRUE(prefs.save());
  }
  engine::FilePreferences prefs(file);
  Themes t(3, true, true, prefs);
  t.world.frame();
  // The second run goes straight to t2, without announcing t0 first.
  EXPECT_EQ(t.heard, (std::vector<std::string>{"t2"}));
  EXPECT_EQ(t.current.get()->name(), "t2");
}

TEST(ThemeManager, AnEmptyListAppliesNothingAndSaysSo) {
  engine::MemoryPreferences prefs;
  engine::LogCapture log;
  Themes t(0, true, true, prefs);
  t.world.frame();
  t.manager->NextTheme();
  EXPECT_TRUE(t.heard.empty());
  EXPECT_EQ(t.manager->CurrentThemeIndex(), 0);
  // Two errors: one from loading at the first frame, one from NextTheme.
  EXPECT_EQ(log.count(engine::LogLevel::Error, "the theme list 'themes' holds no theme"), 2u);
}

}  // namespace

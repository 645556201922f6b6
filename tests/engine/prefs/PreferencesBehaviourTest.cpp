// What every store does the same way, the memory store and the file store alike.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "PrefsTestFolder.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/MemoryPreferences.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Preferences;

// Each test below runs once per store type and works through the Preferences interface, so it can
// only check what both stores promise.
template <class Store>
class PreferencesBehaviour : public ::testing::Test {
protected:
  PreferencesBehaviour() {
    // The branch not taken is dropped at compile time; with a plain if, each store type would need
    // both constructors.
    if constexpr (std::is_same_v<Store, engine::FilePreferences>) {
      store_ = std::make_unique<Store>(folder_.file("preferences.json"));
    } else {
      store_ = std::make_unique<Store>();
    }
  }
  Preferences& prefs() { return *store_; }

private:
  // Declared before the store, so it exists when the constructor asks it for a file name and is
  // removed only after the store is destroyed.
  prefs_test::TestFolder folder_;
  std::unique_ptr<Preferences> store_;
};

using Stores = ::testing::Types<engine::MemoryPreferences, engine::FilePreferences>;
// Has to come before the first TYPED_TEST of this suite.
TYPED_TEST_SUITE(PreferencesBehaviour, Stores);

TYPED_TEST(PreferencesBehaviour, AbsentKeysReadAsTheGivenDefault) {
  // The fixture is a template base here, so its members are found only through this->.
  Preferences& prefs = this->prefs();
  EXPECT_EQ(prefs.getInt("LevelIndex"), 0);
  EXPECT_EQ(prefs.getInt("audioON", 1), 1);
  EXPECT_EQ(prefs.getInt("CurrentThemeIndex", -7), -7);
  EXPECT_FALSE(prefs.hasKey("LevelIndex"));
  EXPECT_FALSE(prefs.isDirty());
  // Saving with nothing to write counts as success for both stores.
  EXPECT_TRUE(prefs.save());
}

TYPED_TEST(PreferencesBehaviour, StoresTheFullRangeUnderDistinctKeys) {
  Preferences& prefs = this->prefs();
  // Keys differ only by case, a trailing space, or are empty: all distinct.
  prefs.setInt("LevelIndex", INT_MAX);
  prefs.setInt("levelindex", INT_MIN);
  prefs.setInt("LevelIndex ", -1);
  prefs.setInt("", 42);
  // The length is given because a plain literal would end at the NUL and store the key nul.
  prefs.setInt(std::string_view("nul\0inside", 10), 9);
  // The default of 5 is none of the stored values, so it cannot pass for a value found.
  EXPECT_EQ(prefs.getInt("LevelIndex", 5), INT_MAX);
  EXPECT_EQ(prefs.getInt("levelindex", 5), INT_MIN);
  EXPECT_EQ(prefs.getInt("LevelIndex ", 5), -1);
  EXPECT_EQ(prefs.getInt("", 5), 42);
  EXPECT_EQ(prefs.getInt(std::string_view("nul\0inside", 10), 5), 9);
  // Would return 9 if a key were cut at its NUL byte.
  EXPECT_EQ(prefs.getInt("nul", 5), 5);
  // A zero stored is not the same as nothing stored.
  prefs.setInt("audioON", 0);
  EXPECT_TRUE(prefs.hasKey("audioON"));
  EXPECT_EQ(prefs.getInt("audioON", 1), 0);
  prefs.setInt("LevelIndex", 3);
  EXPECT_EQ(prefs.getInt("LevelIndex"), 3);
}

TYPED_TEST(PreferencesBehaviour, DeleteRemovesOnlyThatKey) {
  Preferences& prefs = this->prefs();
  prefs.setInt("LevelIndex", 4);
  // Starts with the whole of the deleted key, so a match on the beginning of a key would remove it
  // too.
  prefs.setInt("LevelIndexPlayed", 9);
  prefs.deleteKey("LevelIndex");
  EXPECT_FALSE(prefs.hasKey("LevelIndex"));
  EXPECT_EQ(prefs.getInt("LevelIndex", -1), -1);
  EXPECT_EQ(prefs.getInt("LevelIndexPlayed"), 9);
  prefs.deleteKey("LevelIndex");  // again: nothing happens
  prefs.setInt("LevelIndex", 5);
  EXPECT_EQ(prefs.getInt("LevelIndex"), 5);
}

// The frame loop saves whenever the store is dirty, so dirt must mean a real change.
TYPED_TEST(PreferencesBehaviour, DirtyOnlyWhenSomethingChanged) {
  struct Step {
    const char* what;
    void (*act)(Preferences&);
    bool dirtyAfter;
  };
  // The steps share one store and build on each other, so their order matters. Setting audioON to
  // 0 and back to 1 leaves the value last saved, yet the store stays dirty: a change marks it, and
  // no comparison with the saved state clears it. The last step stores a 0, which getInt() would
  // return anyway, but the key now exists, and that is a change.
  const Step steps[] = {
      {"set a new key", [](Preferences& p) { p.setInt("audioON", 1); }, true},
      {"save", [](Preferences& p) { EXPECT_TRUE(p.save()); }, false},
      {"set the same value", [](Preferences& p) { p.setInt("audioON", 1); }, false},
      {"read", [](Preferences& p) { (void)p.getInt("audioON"); }, false},
      {"delete an absent key", [](Preferences& p) { p.deleteKey("vibrationON"); }, false},
      {"set another value", [](Preferences& p) { p.setInt("audioON", 0); }, true},
      {"set it back before saving", [](Preferences& p) { p.setInt("audioON", 1); }, true},
      {"save", [](Preferences& p) { EXPECT_TRUE(p.save()); }, false},
      {"save with nothing to do", [](Preferences& p) { EXPECT_TRUE(p.save()); }, false},
      {"delete a present key", [](Preferences& p) { p.deleteKey("audioON"); }, true},
      {"save", [](Preferences& p) { EXPECT_TRUE(p.save()); }, false},
      {"set zero under a new key", [](Preferences& p) { p.setInt("TutorialAvailable", 0); }, true},
  };
  Preferences& prefs = this->prefs();
  for (const Step& step : steps) {
    step.act(prefs);
    EXPECT_EQ(prefs.isDirty(), step.dirtyAfter) << "after: " << step.what;
  }
}

TYPED_TEST(PreferencesBehaviour, RefusesKeysThatAreNotUtf8) {
  Preferences& prefs = this->prefs();
  LogCapture log;
  // A key like this must be refused when set: the file loader rejects invalid UTF-8, so once saved
  // it would make the whole file count as damaged at the next start.
  prefs.setInt("Level\xff", 3);        // a byte that never appears in UTF-8
  prefs.setInt("\xc0\xaf", 3);         // an overlong '/'
  prefs.setInt("\xed\xa0\x80", 3);     // an encoded surrogate
  EXPECT_EQ(log.count(LogLevel::Warning, "not valid UTF-8"), 3u);
  // The warning spells the bad byte as a backslash, x and two hex digits, so the log line itself
  // stays readable text.
  EXPECT_TRUE(log.contains("\"Level\\xff\""));
  EXPECT_FALSE(prefs.hasKey("Level\xff"));
  // A refused key changes nothing, so it must not trigger a save.
  EXPECT_FALSE(prefs.isDirty());
  prefs.setInt("Niveau \xc3\xa9t\xc3\xa9 \xf0\x9f\x8e\xae", 3);  // well-formed UTF-8 is fine
  EXPECT_EQ(prefs.getInt("Niveau \xc3\xa9t\xc3\xa9 \xf0\x9f\x8e\xae"), 3);
  // Still the three from above: the well-formed key added no warning.
  EXPECT_EQ(log.count(LogLevel::Warning), 3u);
}

}  // namespace

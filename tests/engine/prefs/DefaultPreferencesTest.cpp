// Where the preferences live, following the environment.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "PrefsTestFolder.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/DefaultPreferences.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/MemoryPreferences.h"
#include "support/ScopedEnv.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing_support::ScopedEnv;

// An absent value and an empty string are separate cases: for the data home both lead to the
// folder under home, but they reach the code differently.
struct Place {
  const char* name;
  std::optional<std::string> dataHome;  // relative to the test folder when it does not start with '/'
  std::optional<std::string> home;      // relative to the test folder
  const char* expected;                 // relative to the test folder; empty: no usable place
};

// "/blocked" is where the test writes a plain file, so no folder can be made below it. The
// expected place is empty although home is usable: a data home that fails does not fall back to
// home.
const Place kPlaces[] = {
    {"DataHome", "/data", "home", "data/wisp/preferences.json"},
    {"NestedDataHomeIsCreated", "/a/b/c", "home", "a/b/c/wisp/preferences.json"},
    {"RelativeDataHomeIsIgnored", "data", "home", "home/.local/share/wisp/preferences.json"},
    {"EmptyDataHomeIsIgnored", "", "home", "home/.local/share/wisp/preferences.json"},
    {"NoDataHome", std::nullopt, "home", "home/.local/share/wisp/preferences.json"},
    {"NoHomeAtAll", std::nullopt, std::nullopt, ""},
    {"AFileInTheWay", "/blocked", "home", ""},
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Place; without it
// a failure would print the raw bytes of the struct.
void PrintTo(const Place& place, std::ostream* out) { *out << place.name; }

class DefaultPreferencesPath : public ::testing::TestWithParam<Place> {};

TEST_P(DefaultPreferencesPath, FollowsTheEnvironmentAndCreatesTheFolder) {
  const Place& place = GetParam();
  prefs_test::TestFolder folder;
  prefs_test::writeText(folder.file("blocked"), "not a folder");
  std::optional<std::string> dataHome = place.dataHome;
  // "/data" becomes an absolute path inside the test folder, while "data" is passed on as it is,
  // so the code under test really sees a relative path.
  if (dataHome && dataHome->starts_with('/')) *dataHome = folder.path() + *dataHome;
  std::optional<std::string> home = place.home;
  if (home) *home = folder.file(*home);
  ScopedEnv dataHomeEnv("XDG_DATA_HOME", dataHome);
  ScopedEnv homeEnv("HOME", home);

  LogCapture log;
  const std::string path = engine::defaultPreferencesPath();
  const std::unique_ptr<engine::Preferences> prefs = engine::openDefaultPreferences();
  if (*place.expected == '\0') {
    EXPECT_EQ(path, "");
    // The path is worked out twice, once by each call above, and each time logs its own warning.
    EXPECT_EQ(log.count(LogLevel::Warning, "preferences will not be kept"), 2u);
    EXPECT_NE(dynamic_cast<engine::MemoryPreferences*>(prefs.get()), nullptr);
    return;
  }
  EXPECT_EQ(path, folder.file(place.expected));
  EXPECT_TRUE(log.lines().empty());
  struct stat info {};
  // Cuts the file name off at the last slash: the folder must exist by now, while the file itself
  // need not.
  ASSERT_EQ(::stat(path.substr(0, path.rfind('/')).c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  const auto* file = dynamic_cast<engine::FilePreferences*>(prefs.get());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->path(), path);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Places, DefaultPreferencesPath, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<Place>& param) { return std::string(param.param.name); });

}  // namespace

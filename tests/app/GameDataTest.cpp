// Where the program finds its data: WISP_DATA_DIR alone when set, else next to the program
// (installed or copied), else the source tree it was built from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/GameData.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnv;

class GameDataTest : public ::testing::Test {
protected:
  testing_support::TempFolder temp;
  const fs::path& root = temp.path;

  // A data folder at `relative`, as far as the lookup cares: its main scene.
  std::string makeData(const std::string& relative) const {
    const fs::path folder = root / relative;
    fs::create_directories(folder / "scenes");
    std::ofstream(folder / "scenes" / "main.json") << "{}";
    return folder.string();
  }
  std::string makeFolder(const std::string& relative) const {
    fs::create_directories(root / relative);
    return (root / relative).string();
  }
};

TEST_F(GameDataTest, FindsTheDataNextToTheProgram) {
  const ScopedEnv noDataDir("WISP_DATA_DIR", std::nullopt);
  struct Case {
    const char* layout;
    const char* program;  // the program's folder
    const char* data;     // where its data is
  };
  for (const Case& c : {Case{"installed", "prefix/bin", "prefix/share/wisp"},
                        Case{"copied beside a data folder", "copy", "copy/data"}}) {
    temp.clear();
    const std::string data = makeData(c.data);
    const GameData found = GameData::locate("", makeFolder(c.program));
    EXPECT_EQ(found.root, data) << c.layout;
    EXPECT_EQ(found.sceneFile, data + "/scenes/main.json") << c.layout;
    EXPECT_EQ(found.levelsDir, data + "/levels") << c.layout;
    EXPECT_EQ(GameData::locate("elsewhere/levels", makeFolder(c.program)).levelsDir, "elsewhere/levels") << c.layout;
  }
}

TEST_F(GameDataTest, WithNothingNextToTheProgramTakesTheSourceTree) {
  const ScopedEnv noDataDir("WISP_DATA_DIR", std::nullopt);
  const GameData found = GameData::locate("", makeFolder("bare/bin"));
  EXPECT_EQ(fs::weakly_canonical(found.root), fs::weakly_canonical(fs::path(WISP_SOURCE_DIR_DEFAULT) / "data"));
}

TEST_F(GameDataTest, WispDataDirIsTheOnlyPlaceLookedAtWhenSet) {
  makeData("prefix/share/wisp");
  const std::string program = makeFolder("prefix/bin");
  // Set to a folder with data, it wins over the installed data; set to one without, the
  // program reads there and reports what is missing rather than quietly using other data.
  for (const std::string& chosen : {makeData("mine"), makeFolder("empty")}) {
    const ScopedEnv dataDir("WISP_DATA_DIR", chosen + "/");
    const GameData found = GameData::locate("", program);
    EXPECT_EQ(found.root, chosen);
    EXPECT_EQ(found.sceneFile, chosen + "/scenes/main.json");
  }
  // Set but empty counts as unset.
  const ScopedEnv emptyDataDir("WISP_DATA_DIR", std::string());
  EXPECT_EQ(GameData::locate("", program).root, (root / "prefix/share/wisp").string());
}

TEST(GameData, ProgramFolderHoldsTheRunningProgram) {
  const std::string folder = GameData::programFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(fs::exists(fs::path(folder) / "test_app")) << folder;
}

}  // namespace

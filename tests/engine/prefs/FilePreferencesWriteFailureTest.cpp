// Writes that fail: save() says so, logs it once, keeps the values and the old file, stays
// dirty, and succeeds once the cause is gone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "PrefsTestFolder.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/FilePreferences.h"

namespace {

using engine::FilePreferences;
using engine::LogCapture;
using engine::LogLevel;
using prefs_test::exists;
using prefs_test::readText;

struct Obstacle {
  const char* name;
  const char* cause;  // in the warning
  // Puts the obstacle in place; false when it cannot be set up here.
  bool (*place)(const std::string& folder, const std::string& file);
  void (*clear)(const std::string& folder, const std::string& file);
};

const Obstacle kObstacles[] = {
    {"FolderInPlaceOfTheTemporaryFile", "Is a directory",
     [](const std::string&, const std::string& file) { return ::mkdir((file + ".tmp").c_str(), 0700) == 0; },
     [](const std::string&, const std::string& file) { ::rmdir((file + ".tmp").c_str()); }},
    // Writes through the link reach a device that is always full.
    {"DiskFull", "No space left on device",
     [](const std::string&, const std::string& file) { return ::symlink("/dev/full", (file + ".tmp").c_str()) == 0; },
     [](const std::string&, const std::string&) {}},  // the failed save removed the link
    // Permissions do not bind root, so this one only runs for other users.
    {"ReadOnlyFolder", "Permission denied",
     [](const std::string& folder, const std::string&) { return ::geteuid() != 0 && ::chmod(folder.c_str(), 0500) == 0; },
     [](const std::string& folder, const std::string&) { ::chmod(folder.c_str(), 0700); }},
};

void PrintTo(const Obstacle& obstacle, std::ostream* out) { *out << obstacle.name; }

class FilePreferencesBlockedWrite : public prefs_test::PreferencesFileTest, public ::testing::WithParamInterface<Obstacle> {};

TEST_P(FilePreferencesBlockedWrite, KeepsTheOldFileAndTheValuesAndRetries) {
  const Obstacle& obstacle = GetParam();
  {
    FilePreferences prefs(path);
    prefs.setInt("LevelIndex", 1);
    ASSERT_TRUE(prefs.save());
  }
  const std::string old = readText(path);
  FilePreferences prefs(path);
  prefs.setInt("LevelIndex", 2);
  if (!obstacle.place(folder.path(), path)) GTEST_SKIP() << obstacle.name << " cannot be set up here";

  LogCapture log;
  EXPECT_FALSE(prefs.save());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines().front().level, LogLevel::Warning);
  const std::string& warning = log.lines().front().text;
  EXPECT_NE(warning.find(path + ".tmp"), std::string::npos) << warning;
  EXPECT_NE(warning.find(obstacle.cause), std::string::npos) << warning;
  EXPECT_EQ(readText(path), old);
  EXPECT_EQ(prefs.getInt("LevelIndex"), 2);
  EXPECT_TRUE(prefs.isDirty());
  const auto temporary = std::filesystem::symlink_status(path + ".tmp").type();
  EXPECT_TRUE(temporary != std::filesystem::file_type::regular && temporary != std::filesystem::file_type::symlink)
      << "a failed save leaves no temporary file behind";

  // Once the cause is gone, the next frame's save writes everything.
  prefs.setInt("LevelIndexPlayed", 3);
  obstacle.clear(folder.path(), path);
  log.clear();
  EXPECT_TRUE(prefs.save());
  EXPECT_FALSE(prefs.isDirty());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines().front().level, LogLevel::Info);
  EXPECT_NE(log.lines().front().text.find("saved " + path + " again"), std::string::npos);

  FilePreferences reloaded(path);
  EXPECT_EQ(reloaded.getInt("LevelIndex"), 2);
  EXPECT_EQ(reloaded.getInt("LevelIndexPlayed"), 3);
  EXPECT_FALSE(exists(path + ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(Obstacles, FilePreferencesBlockedWrite, ::testing::ValuesIn(kObstacles),
                         [](const ::testing::TestParamInfo<Obstacle>& param) { return std::string(param.param.name); });

TEST(FilePreferencesWriteFailure, RepeatedFailuresAreLoggedOncePerCause) {
  prefs_test::TestFolder folder;
  const std::string path = folder.file("preferences.json");
  FilePreferences prefs(path);
  prefs.setInt("audioON", 1);
  ASSERT_EQ(::mkdir((path + ".tmp").c_str(), 0700), 0);
  LogCapture log;
  for (int frame = 0; frame < 60; ++frame) EXPECT_FALSE(prefs.save());
  EXPECT_EQ(log.count(LogLevel::Warning), 1u);
  // Another cause is worth another line.
  ASSERT_EQ(::rmdir((path + ".tmp").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/full", (path + ".tmp").c_str()), 0);
  EXPECT_FALSE(prefs.save());
  EXPECT_EQ(log.count(LogLevel::Warning), 2u);
  EXPECT_EQ(log.count(LogLevel::Warning, "No space left on device"), 1u);
  EXPECT_TRUE(prefs.save());
}

// A folder that cannot hold files at all: the game still runs on the values in memory.
TEST(FilePreferencesWriteFailure, AnUnusableFolderKeepsTheValuesInMemory) {
  prefs_test::TestFolder folder;
  const std::string blocker = folder.file("data");
  prefs_test::writeText(blocker, "a file where the folder should be");
  const std::string path = blocker + "/preferences.json";
  LogCapture log;
  FilePreferences prefs(path);
  ASSERT_EQ(log.count(LogLevel::Warning), 1u);
  EXPECT_NE(log.lines().front().text.find("cannot open " + path + ": Not a directory"), std::string::npos)
      << log.lines().front().text;
  EXPECT_FALSE(prefs.hasKey("LevelIndex"));
  prefs.setInt("LevelIndex", 8);
  EXPECT_FALSE(prefs.save());
  EXPECT_EQ(log.count(LogLevel::Warning), 2u);
  EXPECT_EQ(prefs.getInt("LevelIndex"), 8);
  EXPECT_TRUE(prefs.isDirty());
  EXPECT_EQ(readText(blocker), "a file where the folder should be");
}

TEST(FilePreferencesWriteFailure, AStoreWithoutPathNeverWrites) {
  FilePreferences prefs("");
  prefs.setInt("LevelIndex", 8);
  LogCapture log;
  EXPECT_FALSE(prefs.save());
  EXPECT_EQ(log.count(LogLevel::Warning, "no file path"), 1u);
  EXPECT_EQ(prefs.getInt("LevelIndex"), 8);
  EXPECT_FALSE(exists(".tmp"));
}

}  // namespace

// Damage that a parser alone cannot see, and the states a cut-off recovery leaves: the
// checksum finds what still parses, the backup is only ever a file that was written whole
// and read back whole, and a missing file is a reason to try the backup, not to start over.
#include <gtest/gtest.h>

#include <random>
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
using prefs_test::writeText;

class FilePreferencesDamageTest : public prefs_test::PreferencesFileTest {
protected:
  // A saved file, loaded once so that the backup holds it too.
  std::string saveGoodFile() {
    {
      FilePreferences prefs(path);
      prefs.setInt("LevelIndex", 27);
      prefs.setInt("LevelIndexPlayed", 140);
      prefs.setInt("audioON", 0);
      prefs.setInt("CurrentThemeIndex", 3);
      EXPECT_TRUE(prefs.save());
    }
    { FilePreferences prefs(path); }
    EXPECT_EQ(readText(backup), readText(path));
    return readText(path);
  }

  static void expectGoodValues(const FilePreferences& prefs) {
    EXPECT_EQ(prefs.getInt("LevelIndex"), 27);
    EXPECT_EQ(prefs.getInt("LevelIndexPlayed"), 140);
    EXPECT_EQ(prefs.getInt("audioON", 1), 0);
    EXPECT_EQ(prefs.getInt("CurrentThemeIndex"), 3);
  }
};

// Every single-bit flip of a saved file: either it is harmless and the values read as they
// were, or it is found, the backup is loaded and stays the good copy. Not one value is lost.
TEST_F(FilePreferencesDamageTest, NoBitFlipLosesAValueOrTheBackup) {
  const std::string good = saveGoodFile();
  std::mt19937 random(91);
  std::uniform_int_distribution<std::size_t> byte(0, good.size() - 1);
  int found = 0;
  constexpr int kFlips = 200;
  for (int round = 0; round < kFlips; ++round) {
    std::string damaged = good;
    const std::size_t at = byte(random);
    damaged[at] = static_cast<char>(damaged[at] ^ (1 << (round % 8)));
    writeText(path, damaged);
    SCOPED_TRACE("bit " + std::to_string(round % 8) + " of byte " + std::to_string(at));
    {
      LogCapture log;
      FilePreferences prefs(path);
      expectGoodValues(prefs);
      found += log.count(LogLevel::Warning) > 0 ? 1 : 0;
      ASSERT_LE(log.lines().size(), 1u);
    }
    ASSERT_EQ(readText(backup), good) << "the backup is still the good file";
    // The next start sees a good file again, whatever this one did.
    LogCapture log;
    FilePreferences again(path);
    expectGoodValues(again);
    for (int n = 1; exists(path + ".corrupt-" + std::to_string(n)); ++n)
      ASSERT_EQ(::unlink((path + ".corrupt-" + std::to_string(n)).c_str()), 0);
  }
  // A flip in a name of the checksum member itself leaves the values as they were and
  // cannot be told from a file without a checksum; nearly every other flip is found.
  EXPECT_GT(found, kFlips * 9 / 10);
  RecordProperty("flipsFound", found);
}

TEST_F(FilePreferencesDamageTest, AChangedValueThatStillParsesIsFound) {
  const std::string good = saveGoodFile();
  std::string damaged = good;
  damaged.replace(damaged.find("27"), 2, "72");
  writeText(path, damaged);
  LogCapture log;
  FilePreferences prefs(path);
  ASSERT_EQ(log.count(LogLevel::Warning), 1u);
  EXPECT_NE(log.lines().front().text.find("does not match the contents"), std::string::npos) << log.lines().front().text;
  EXPECT_NE(log.lines().front().text.find("loaded the backup"), std::string::npos) << log.lines().front().text;
  expectGoodValues(prefs);
  EXPECT_EQ(readText(path + ".corrupt-1"), damaged);
  EXPECT_EQ(readText(path), good);
}

// No file but a backup: deleted by hand, or a recovery killed between setting the damaged
// file aside and putting the backup back. The backup is loaded and put back in place.
TEST_F(FilePreferencesDamageTest, AMissingFileIsTakenFromTheBackup) {
  const std::string good = saveGoodFile();
  for (const bool setAside : {false, true}) {
    SCOPED_TRACE(setAside ? "set aside, not yet restored" : "removed");
    if (setAside) ASSERT_EQ(::rename(path.c_str(), (path + ".corrupt-1").c_str()), 0);
    else ASSERT_EQ(::unlink(path.c_str()), 0);
    {
      LogCapture log;
      FilePreferences prefs(path);
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.lines().front().level, LogLevel::Warning);
      EXPECT_NE(log.lines().front().text.find(path + " is missing; loaded the backup " + backup), std::string::npos)
          << log.lines().front().text;
      expectGoodValues(prefs);
      EXPECT_FALSE(prefs.isDirty());
    }
    EXPECT_EQ(readText(path), good);
    EXPECT_EQ(readText(backup), good);
    LogCapture log;
    FilePreferences again(path);
    EXPECT_TRUE(log.lines().empty());
    expectGoodValues(again);
  }
}

TEST_F(FilePreferencesDamageTest, AMissingFileWithADamagedBackupGivesTheDefaults) {
  writeText(backup, "{\"format\": 1, \"values\": {\"LevelIndex\": 4}, \"checksum\": \"fnv1a64:0000000000000000\"}");
  LogCapture log;
  FilePreferences prefs(path);
  ASSERT_EQ(log.count(LogLevel::Warning), 1u);
  EXPECT_NE(log.lines().front().text.find("the backup is unusable"), std::string::npos) << log.lines().front().text;
  EXPECT_FALSE(prefs.hasKey("LevelIndex"));
  EXPECT_TRUE(exists(backup + ".corrupt-1"));
}

// A file without a checksum (hand-written, or older) is read, but it becomes the backup only
// once a store has written it and it has loaded whole again.
TEST_F(FilePreferencesDamageTest, AFileWithoutChecksumNeverReplacesTheBackup) {
  const std::string good = saveGoodFile();
  writeText(path, "{\"format\": 1, \"values\": {\"LevelIndex\": 5}}");
  {
    LogCapture log;
    FilePreferences prefs(path);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(prefs.getInt("LevelIndex"), 5);
    EXPECT_EQ(readText(backup), good);
    prefs.setInt("LevelIndex", 6);
    ASSERT_TRUE(prefs.save());
    EXPECT_EQ(readText(backup), good);
  }
  FilePreferences prefs(path);
  EXPECT_EQ(prefs.getInt("LevelIndex"), 6);
  EXPECT_EQ(readText(backup), readText(path));
}

TEST_F(FilePreferencesDamageTest, StaleTemporaryFilesAreRemovedQuietly) {
  const std::string good = saveGoodFile();
  writeText(path + ".tmp", "half a wri");
  writeText(backup + ".tmp", "{\"format\": 1, \"values\": {\"Level");
  LogCapture log;
  FilePreferences prefs(path);
  EXPECT_TRUE(log.lines().empty());
  expectGoodValues(prefs);
  EXPECT_FALSE(exists(path + ".tmp"));
  EXPECT_FALSE(exists(backup + ".tmp"));
}

}  // namespace

// The file store: what reaches the file, and what survives a load and a save.
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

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

// Adds nothing to the shared fixture, which supplies path and backup; it only gives these tests a
// suite name of their own.
class FilePreferencesTest : public prefs_test::PreferencesFileTest {};

// Keys that need escaping, or none, or are not ASCII; each must come back as it went in.
const std::vector<std::pair<std::string, int>>& awkwardEntries() {
  // Built once and kept for the whole run, so the returned reference stays valid. The values are
  // all different and none is 99, the default used on reading back, so a lost or swapped key
  // shows. The key that starts with a backslash and u0041 must have its backslash escaped in the
  // file, or it would come back as the letter A.
  static const std::vector<std::pair<std::string, int>> entries = {
      {"LevelIndex", 7},
      {"", 1},
      {"with \"quotes\"", 2},
      {"back\\slash and /slash", 3},
      {"new\nline\ttab\rreturn", 4},
      {"\x01\x1f\x7f controls", 5},
      {std::string("nul\0inside", 10), 6},
      {"\xc3\xa9t\xc3\xa9 \xe6\xb0\xb4 \xf0\x9f\x8e\xae", INT_MIN},
      {"\\u0041 looks like an escape", INT_MAX},
      {std::string(1000, 'k'), -1},
  };
  return entries;
}

TEST_F(FilePreferencesTest, ValuesSurviveASaveAndALoad) {
  {
    // This store is gone before the reload, so what is read later can only come from the file.
    FilePreferences prefs(path);
    for (const auto& [key, value] : awkwardEntries()) prefs.setInt(key, value);
    ASSERT_TRUE(prefs.save());
    EXPECT_FALSE(prefs.isDirty());
  }
  LogCapture log;
  FilePreferences reloaded(path);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(reloaded.isDirty());
  for (const auto& [key, value] : awkwardEntries()) EXPECT_EQ(reloaded.getInt(key, 99), value) << key;

  // Any other JSON reader sees the same: the file is standard JSON.
  const auto json = nlohmann::json::parse(readText(path));
  EXPECT_EQ(json.at("format"), 1);
  // Equal counts show that no two keys were merged and nothing was added.
  ASSERT_EQ(json.at("values").size(), awkwardEntries().size());
  for (const auto& [key, value] : awkwardEntries()) EXPECT_EQ(json.at("values").at(key), value) << key;
}

TEST_F(FilePreferencesTest, WritesReadableSortedJson) {
  FilePreferences prefs(path);
  // Set in an order other than the expected one. Keys are sorted by byte value, so the capital L
  // of LevelIndex comes before the small a of audioON.
  prefs.setInt("vibrationON", 1);
  prefs.setInt("LevelIndex", 12);
  prefs.setInt("audioON", 0);
  ASSERT_TRUE(prefs.save());
  // Compares the whole text, so a change in indentation, member order or the checksum has to be
  // matched here and in the empty form below.
  EXPECT_EQ(readText(path),
            "{\n"
            "  \"format\": 1,\n"
            "  \"values\": {\n"
            "    \"LevelIndex\": 12,\n"
            "    \"audioON\": 0,\n"
            "    \"vibrationON\": 1\n"
            "  },\n"
            "  \"checksum\": \"fnv1a64:510cf4a45402d1e9\"\n"
            "}\n");
  // Deleting the last key leaves an empty values object on one line; the file itself is still
  // written, not removed.
  prefs.deleteKey("LevelIndex");
  prefs.deleteKey("audioON");
  prefs.deleteKey("vibrationON");
  ASSERT_TRUE(prefs.save());
  EXPECT_EQ(readText(path), "{\n  \"format\": 1,\n  \"values\": {},\n  \"checksum\": \"fnv1a64:ea6fd04bd48f08cd\"\n}\n");
  // Saving goes through a temporary file next to the real one, which must be gone once save() has
  // succeeded.
  EXPECT_FALSE(exists(path + ".tmp"));
}

// The frame loop calls save() whenever the store is dirty and at quit; a clean store must
// not touch the disk at all.
TEST_F(FilePreferencesTest, SavingACleanStoreDoesNotWrite) {
  FilePreferences prefs(path);
  // True means that nothing is left unsaved, not that a file was written.
  EXPECT_TRUE(prefs.save());
  EXPECT_FALSE(exists(path)) << "nothing was set, so there is nothing to write";
  prefs.setInt("LevelIndex", 1);
  ASSERT_TRUE(prefs.save());
  // Removing the file behind the store's back makes a needless write visible: it would bring the
  // file back.
  ASSERT_EQ(::unlink(path.c_str()), 0);
  EXPECT_TRUE(prefs.save());
  EXPECT_FALSE(exists(path));
}

TEST_F(FilePreferencesTest, ForeignDataSurvivesVerbatim) {
  // What a newer game, or a hand, may put in the file: values that are not 32-bit integers
  // (just out of range, beyond what a double holds, text, trees) and members this version
  // does not know.
  const std::vector<std::pair<std::string, std::string>> foreign = {
      {"justAboveInt32", "2147483648"},
      {"justBelowInt32", "-2147483649"},
      {"int64", "-9223372036854775808"},
      {"beyondInt64", "123456789012345678901234567890"},
      {"beyondDouble", "1e400"},
      {"decimal", "2.50"},
      {"wholeDecimal", "3.0"},
      {"exponent", "1E5"},
      {"numberAsText", "\"7\""},
      {"escapedText", "\"\\u00e9\\n\\ud83c\\udfae\""},
      {"yes", "true"},
      {"nothing", "null"},
      {"list", "[1, [2, [3]], {\"a\": []}]"},
      {"tree", "{\n      \"deep\": {\"deeper\": [null, false, -0.0e-0]}\n    }"},
  };
  // One unknown member stands before the values and one after them, so both places are covered.
  std::string text = "{\n  \"format\": 1,\n  \"cloud\": {\"account\": \"x\", \"synced\": [1, 2.0]},\n  \"values\": {\n";
  // Every entry ends with a comma, so the members added next must follow or the text would not be
  // valid JSON.
  for (const auto& [key, value] : foreign) text += "    \"" + key + "\": " + value + ",\n";
  // Three members that do count as 32-bit integers, among the foreign ones: -0 is an integer equal
  // to 0, and the escaped key is the same as escapedA.
  text += "    \"LevelIndex\": 4,\n    \"minusZero\": -0,\n    \"escaped\\u0041\": 8\n  },\n  \"zzz\": 1e400\n}\n";
  writeText(path, text);

  LogCapture log;
  {
    FilePreferences prefs(path);
    EXPECT_TRUE(log.lines().empty());
    for (const auto& [key, value] : foreign) {
      EXPECT_TRUE(prefs.hasKey(key)) << key;
      // The key exists, yet the default comes back. Spelling decides: 3.0 and 1E5 have whole
      // values but are not written as integers, so they are left alone too.
      EXPECT_EQ(prefs.getInt(key, -99), -99) << key << " is not a 32-bit integer";
    }
    EXPECT_EQ(prefs.getInt("LevelIndex"), 4);
    EXPECT_EQ(prefs.getInt("minusZero", 5), 0);
    EXPECT_EQ(prefs.getInt("escapedA"), 8);
    EXPECT_FALSE(prefs.hasKey("cloud")) << "members beside the values are not values";
    // Without a real change save() would skip the write, and the checks below would only look at
    // the original file.
    prefs.setInt("LevelIndex", 5);
    ASSERT_TRUE(prefs.save());
  }
  const std::string written = readText(path);
  // Searches the raw text because parsing would hide a difference: 2.50 and 2.5 are the same
  // number, and 1e400 has no finite double.
  for (const auto& [key, value] : foreign) EXPECT_NE(written.find("\"" + key + "\": " + value), std::string::npos) << key;
  EXPECT_NE(written.find("\"cloud\": {\"account\": \"x\", \"synced\": [1, 2.0]}"), std::string::npos) << written;
  EXPECT_NE(written.find("\"zzz\": 1e400"), std::string::npos) << written;

  FilePreferences reloaded(path);
  // The capture was opened before the first load, so it vouches for both loads and the save
  // between them.
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(reloaded.getInt("LevelIndex"), 5);
  for (const auto& [key, value] : foreign) EXPECT_TRUE(reloaded.hasKey(key)) << key;
}

TEST_F(FilePreferencesTest, AnIntReplacesAForeignValueAndDeleteRemovesIt) {
  writeText(path, R"({"format": 1, "values": {"CurrentThemeIndex": "blue", "old": [1]}})");
  FilePreferences prefs(path);
  // Setting an integer replaces whatever the key held, here a text, where getInt() would only have
  // given the default.
  prefs.setInt("CurrentThemeIndex", 2);
  EXPECT_TRUE(prefs.isDirty());
  prefs.deleteKey("old");
  EXPECT_FALSE(prefs.hasKey("old"));
  ASSERT_TRUE(prefs.save());
  const auto json = nlohmann::json::parse(readText(path));
  // Nested braces of a name and a value make an object in this library. Comparing it whole also
  // shows that the deleted key is gone from the file.
  EXPECT_EQ(json.at("values"), nlohmann::json({{"CurrentThemeIndex", 2}}));
}

TEST_F(FilePreferencesTest, ANewerFormatKeepsItsVersion) {
  writeText(path, R"({"format": 3, "values": {"LevelIndex": 1}, "slots": [{"LevelIndex": 9}]})");
  LogCapture log;
  FilePreferences prefs(path);
  EXPECT_TRUE(log.lines().empty());
  // The LevelIndex of 9 inside slots must not be mistaken for the one in values.
  EXPECT_EQ(prefs.getInt("LevelIndex"), 1);
  prefs.setInt("LevelIndex", 2);
  ASSERT_TRUE(prefs.save());
  const auto json = nlohmann::json::parse(readText(path));
  // Saving keeps the 3 it found and does not put back the 1 that a new file gets.
  EXPECT_EQ(json.at("format"), 3);
  EXPECT_EQ(json.at("slots"), nlohmann::json::parse(R"([{"LevelIndex": 9}])"));
  EXPECT_EQ(json.at("values").at("LevelIndex"), 2);
}

// Readers accept what editors and other writers commonly produce.
TEST_F(FilePreferencesTest, ReadsEveryValidSpelling) {
  // Every case must end up with LevelIndex 3; the one with the repeated key holds 1 first, so
  // taking the first entry would fail.
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"byte-order mark", "\xEF\xBB\xBF{\"format\":1,\"values\":{\"LevelIndex\":3}}"},
      {"no whitespace", "{\"format\":1,\"values\":{\"LevelIndex\":3}}"},
      {"all whitespace kinds", " \t\r\n{ \"values\" :\r\n{\t\"LevelIndex\"\n:\n3 } , \"format\" : 1 }\r\n"},
      {"a key written twice, the last wins", "{\"format\":1,\"values\":{\"LevelIndex\":1,\"LevelIndex\":3}}"},
      {"escaped key", "{\"format\":1,\"values\":{\"\\u004cevel\\u0049ndex\":3}}"},
      {"negative exponent zero", "{\"format\":1,\"values\":{\"LevelIndex\":3,\"x\":0e-0}}"},
  };
  for (const auto& c : cases) {
    writeText(path, c.text);
    LogCapture log;
    FilePreferences prefs(path);
    // This check carries the test: the earlier cases leave a backup that also holds 3, so a
    // rejected file would still read as 3 but would log a warning. The message after << is
    // evaluated only on failure, when there is a first line to show.
    EXPECT_TRUE(log.lines().empty()) << c.what << ": " << log.lines().front().text;
    EXPECT_EQ(prefs.getInt("LevelIndex"), 3) << c.what;
  }
}

// The backup is the last file that loaded good: made at load, not at save.
TEST_F(FilePreferencesTest, KeepsABackupOfTheLastGoodFile) {
  {
    FilePreferences prefs(path);
    prefs.setInt("LevelIndex", 1);
    ASSERT_TRUE(prefs.save());
    EXPECT_FALSE(exists(backup)) << "no file has loaded yet";
  }
  // Kept as text, because the next save overwrites the file it came from.
  const std::string first = readText(path);
  {
    FilePreferences prefs(path);
    EXPECT_EQ(readText(backup), first);
    prefs.setInt("LevelIndex", 2);
    ASSERT_TRUE(prefs.save());
    // The save put 2 in the main file but left the backup at 1, the state that is known to load.
    EXPECT_EQ(readText(backup), first);
  }
  // Loading the second file successfully is what moves the backup on from 1 to 2.
  FilePreferences prefs(path);
  EXPECT_EQ(readText(backup), readText(path));
  // Guards the comparison above, which would also hold if the second save had changed nothing.
  EXPECT_NE(readText(backup), first);
  EXPECT_FALSE(exists(backup + ".tmp"));
}

}  // namespace

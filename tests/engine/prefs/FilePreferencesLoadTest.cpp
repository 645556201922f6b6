// Loading damaged or unreadable files: never a crash, a warning that says what was wrong,
// the bad file kept aside, the backup (or the defaults) in its place, and saving works after.
#include <gtest/gtest.h>
#include <sys/stat.h>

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

// Holds no checksum, and the tests below load it as a backup without complaint. Its values differ
// from what a lookup would give by default, so reading 6 for LevelIndex, or 0 for audioON with a
// default of 1, proves the file was read. It must stay above kDamages, whose initializer cuts
// pieces out of it while the program starts.
const std::string kGood = "{\n  \"format\": 1,\n  \"values\": {\n    \"LevelIndex\": 6,\n    \"audioON\": 0\n  }\n}\n";

struct Damage {
  const char* what;
  // A std::string rather than a C string, because some cases contain NUL bytes, which have to
  // reach the file and be compared afterwards.
  std::string text;
  const char* problem;  // a fragment the warning must contain
};

// Opens 200000 arrays and closes none. The warning expected for it, that a value is missing at the
// end, can only come from a reader that got through all the brackets, so a reader that runs out of
// stack on deep nesting fails here.
std::string deepNesting() {
  std::string text = "{\"format\":1,\"values\":{\"a\":";
  text += std::string(200000, '[');
  return text;
}

const Damage kDamages[] = {
    {"empty", "", "the file is empty"},
    {"whitespace only", " \n\t\n", "only whitespace"},
    {"truncated in a key", kGood.substr(0, 40), "line 4, column 10: the text ends inside a string"},
    {"truncated after a key", kGood.substr(0, 47), "line 4, column 17: the text ends where ':' was expected"},
    {"truncated after a value", kGood.substr(0, 50), "line 4, column 20: the text ends where ',' or '}' was expected"},
    {"truncated before the last brace", kGood.substr(0, kGood.size() - 2), "the text ends where ',' or '}' was expected"},
    {"zero-filled", std::string(64, '\0'), "unexpected byte 0x00"},
    {"random bytes", std::string("\x8b\x1f\xff\x00\x13\xee", 6), "unexpected byte 0x8b"},
    {"not JSON", "LevelIndex=3\naudioON=0\n", "line 1, column 1: unexpected 'L'"},
    {"an array", "[1, 2]", "expected a JSON object, found an array"},
    {"a number", "7", "expected a JSON object, found a number"},
    {"two objects", kGood + kGood, "more text after the end of the object"},
    {"trailing comma", "{\"format\":1,\"values\":{\"a\":1,}}", "expected a member name"},
    {"single quotes", "{'format':1}", "unexpected '''"},
    {"leading zero", "{\"format\":1,\"values\":{\"a\":01}}", "leading zero"},
    {"bare minus", "{\"format\":1,\"values\":{\"a\":-}}", "expected a digit"},
    {"bad literal", "{\"format\":1,\"values\":{\"a\":tru}}", "unexpected 't'"},
    {"bad escape", "{\"format\":1,\"values\":{\"a\\x\":1}}", "invalid escape \\'x'"},
    {"lone surrogate", "{\"format\":1,\"values\":{\"\\ud800\":1}}", "high surrogate without its low half"},
    {"raw control character", "{\"format\":1,\"values\":{\"a\tb\":1}}", "unescaped control character"},
    {"invalid UTF-8", "{\"format\":1,\"values\":{\"a\xff\":1}}", "invalid UTF-8 (byte 0xff)"},
    {"overlong UTF-8", "{\"format\":1,\"values\":{\"\xc0\xaf\":1}}", "invalid UTF-8"},
    {"mismatched brackets", "{\"format\":1,\"values\":{\"a\":[1,{\"b\":2]}}", "expected ',' or '}'"},
    {"unclosed deep nesting", deepNesting(), "the text ends where a value was expected"},
    {"no format", "{\"values\":{\"LevelIndex\":6}}", "no \"format\" member"},
    {"format as text", "{\"format\":\"1\",\"values\":{}}", "format version \"1\" is not a positive integer"},
    {"format zero", "{\"format\":0,\"values\":{}}", "format version 0 is not"},
    {"format fractional", "{\"format\":1.5,\"values\":{}}", "format version 1.5 is not"},
    {"values an array", "{\"format\":1,\"values\":[6]}", "\"values\" is not an object"},
    {"values twice", "{\"format\":1,\"values\":{},\"values\":{}}", "more than one \"values\" member"},
};

class FilePreferencesLoadTest : public prefs_test::PreferencesFileTest {
protected:
  // Initialized right after the base class is constructed, so path must be set by the base
  // constructor; SetUp() would be too late. The number is 1 as long as no earlier kept file lies
  // in the folder.
  const std::string kept = path + ".corrupt-1";

  // After any recovery the store must save and load normally again.
  void expectSavingWorks(FilePreferences& prefs) {
    // A new value makes the store dirty; without it save() would have nothing to write and would
    // prove nothing.
    prefs.setInt("LevelIndexPlayed", 11);
    // A failed ASSERT here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(prefs.save());
    // A separate capture, made after the save, so that the warning the caller has already captured
    // does not count against the reload.
    LogCapture log;
    FilePreferences reloaded(path);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(reloaded.getInt("LevelIndexPlayed"), 11);
  }
};

TEST_F(FilePreferencesLoadTest, AMissingFileGivesTheDefaultsSilently) {
  LogCapture log;
  FilePreferences prefs(path);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(prefs.hasKey("LevelIndex"));
  // Falling back to the defaults is not a change, so a first start leaves nothing to save and
  // creates no file.
  EXPECT_FALSE(prefs.isDirty());
  EXPECT_FALSE(exists(path));
  EXPECT_FALSE(exists(backup));
}

TEST_F(FilePreferencesLoadTest, ADamagedFileWithoutBackupGivesTheDefaults) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.what);
    writeText(path, damage.text);
    LogCapture log;
    FilePreferences prefs(path);
    // One warning and no other line: the problem, the name of the kept file and the fallback must
    // all stand in the same message.
    ASSERT_EQ(log.count(LogLevel::Warning), 1u);
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& warning = log.lines().front().text;
    EXPECT_NE(warning.find(path + ": "), std::string::npos) << warning;
    EXPECT_NE(warning.find(damage.problem), std::string::npos) << warning;
    EXPECT_NE(warning.find("kept it as " + kept), std::string::npos) << warning;
    EXPECT_NE(warning.find("no backup, using the defaults"), std::string::npos) << warning;
    EXPECT_EQ(readText(kept), damage.text) << "the damaged file is kept as it was";
    // The damaged file is moved away, not copied, and the defaults are not written in its place
    // until something is set and saved.
    EXPECT_FALSE(exists(path));
    EXPECT_FALSE(prefs.hasKey("LevelIndex"));
    EXPECT_FALSE(prefs.isDirty());
    expectSavingWorks(prefs);
    // All cases share one folder, so each must leave it empty. A leftover kept file would push the
    // next one to .corrupt-2, and a leftover backup would be loaded instead of the defaults. These
    // are ASSERTs because a failed removal would spoil every case after it.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    ASSERT_EQ(::unlink(kept.c_str()), 0);
    ASSERT_EQ(::unlink(backup.c_str()), 0);  // made by the reload in expectSavingWorks
  }
}

TEST_F(FilePreferencesLoadTest, ADamagedFileIsReplacedByTheBackup) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.what);
    // The backup is written before the store is constructed, since loading and recovery both
    // happen in the constructor.
    writeText(backup, kGood);
    writeText(path, damage.text);
    LogCapture log;
    FilePreferences prefs(path);
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& warning = log.lines().front().text;
    EXPECT_EQ(log.lines().front().level, LogLevel::Warning);
    EXPECT_NE(warning.find(damage.problem), std::string::npos) << warning;
    EXPECT_NE(warning.find("loaded the backup " + backup), std::string::npos) << warning;
    // The backup replaces the damaged file only after that has been moved aside, so its bytes are
    // still there to compare.
    EXPECT_EQ(readText(kept), damage.text);
    EXPECT_EQ(prefs.getInt("LevelIndex"), 6);
    EXPECT_EQ(prefs.getInt("audioON", 1), 0);
    // The file is back in place at once, so a crash right now would not reset the progress.
    EXPECT_EQ(readText(path), kGood);
    EXPECT_FALSE(prefs.isDirty());
    expectSavingWorks(prefs);
    // Only the kept file has to go; the next round writes the other two anew.
    ASSERT_EQ(::unlink(kept.c_str()), 0);
  }
}

TEST_F(FilePreferencesLoadTest, EachDamagedFileIsKeptUnderItsOwnName) {
  // Each round is a new store on the same path. No file ever loads here, so no backup appears, and
  // each round moves its file to the next free number.
  for (const char* text : {"first damage", "second damage", "third damage"}) {
    writeText(path, text);
    LogCapture log;
    FilePreferences prefs(path);
  }
  EXPECT_EQ(readText(path + ".corrupt-1"), "first damage");
  EXPECT_EQ(readText(path + ".corrupt-2"), "second damage");
  EXPECT_EQ(readText(path + ".corrupt-3"), "third damage");
}

TEST_F(FilePreferencesLoadTest, ADamagedBackupIsSetAsideToo) {
  // Valid up to where it stops, so the main file fails as truncated and the backup has to be
  // tried.
  writeText(path, "{\"format\":1,\"values\":{");
  writeText(backup, "garbage");
  LogCapture log;
  FilePreferences prefs(path);
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& warning = log.lines().front().text;
  // The backup's own problem, with its position, is nested in the one warning about the main file.
  EXPECT_NE(warning.find("the backup is unusable too (" + backup + ": line 1, column 1: unexpected 'g'"),
            std::string::npos)
      << warning;
  EXPECT_NE(warning.find("using the defaults"), std::string::npos) << warning;
  // The number is counted per file name, so both kept files end in 1.
  EXPECT_EQ(readText(backup + ".corrupt-1"), "garbage");
  EXPECT_EQ(readText(kept), "{\"format\":1,\"values\":{");
  EXPECT_FALSE(prefs.hasKey("LevelIndex"));
  expectSavingWorks(prefs);
}

TEST_F(FilePreferencesLoadTest, SomethingUnreadableInTheFilesPlaceIsSetAside) {
  // A folder cannot be read as a file but can be renamed like one, which frees the path for the
  // restored backup and later saves.
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  writeText(backup, kGood);
  LogCapture log;
  FilePreferences prefs(path);
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& warning = log.lines().front().text;
  EXPECT_NE(warning.find(path + " is not a regular file"), std::string::npos) << warning;
  EXPECT_NE(warning.find("loaded the backup"), std::string::npos) << warning;
  // The word struct is needed because a function named stat exists as well and hides the type.
  struct stat info {};
  ASSERT_EQ(::stat(kept.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(prefs.getInt("LevelIndex"), 6);
  expectSavingWorks(prefs);
}

TEST_F(FilePreferencesLoadTest, AFileTooLargeToBePreferencesIsSetAside) {
  // One byte over the limit. Read as text, these spaces would be reported as only whitespace, so
  // the expected message shows that the size is judged before the content.
  writeText(path, std::string(FilePreferences::kMaxFileBytes + 1, ' '));
  LogCapture log;
  FilePreferences prefs(path);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines().front().text.find(path + " is too large"), std::string::npos) << log.lines().front().text;
  EXPECT_TRUE(exists(kept));
  expectSavingWorks(prefs);
}

}  // namespace

/*
 * Drives StoragePreferences over an in-memory key-value store that can be told to refuse reads or
 * writes. The tests seed the store, build a preferences object on it, change values and call save,
 * then look at the stored text, the count of writes and the captured log. A second object built on
 * the same store plays the next visit, which shows that a value really reached storage and not
 * just the first object's memory. Between them the tests cover a normal round trip, blocked
 * storage, full storage and damaged text.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/log/LogCapture.h"
#include "engine/web/StoragePreferences.h"

namespace engine {
namespace {

// Local storage as the browser gives it, which can refuse reads and writes.
class FakeStorage final : public KeyValueStorage {
public:
  // The transparent comparator lets read look up a string_view without building a std::string
  // first.
  std::map<std::string, std::string, std::less<>> values;
  std::string readError;   // non-empty: every read fails with it
  std::string writeError;  // non-empty: every write fails with it
  // Counts attempts, refused ones included, because write increments it before looking at
  // writeError.
  int writes = 0;

  // A set readError wins over whatever the map holds. A missing key returns the result as
  // constructed, so "nothing stored yet" stays distinct from a failed read.
  ReadResult read(std::string_view key) override {
    ReadResult r;
    if (!readError.empty()) {
      r.status = ReadResult::Status::Failed;
      r.error = readError;
    } else if (auto it = values.find(key); it != values.end()) {
      r.status = ReadResult::Status::Found;
      r.value = it->second;
    }
    return r;
  }
  bool write(std::string_view key, std::string_view value, std::string& error) override {
    ++writes;
    if (!writeError.empty()) {
      error = writeError;
      return false;
    }
    values.insert_or_assign(std::string(key), std::string(value));
    return true;
  }
};

constexpr const char* kKey = "wisp.preferences";

TEST(StoragePreferencesTest, ValuesComeBackOnTheNextVisitWithWhatANewerGameWrote) {
  FakeStorage storage;
  storage.values[kKey] = R"({"format": 1, "values": {"LevelIndex": 4, "theme": "dusk"}, "cloud": {"id": 7}})";
  {
    StoragePreferences prefs(storage, kKey);
    EXPECT_EQ(prefs.getInt("LevelIndex"), 4);
    EXPECT_FALSE(prefs.isDirty());
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(storage.writes, 0);  // nothing changed, nothing written
    prefs.setInt("LevelIndex", 5);
    prefs.setInt("audioON", 0);
    EXPECT_TRUE(prefs.save());
    EXPECT_FALSE(prefs.isDirty());
  }
  // The text is checked after the save: the string under "theme" and the whole "cloud" block must
  // survive a rewrite caused by two integers.
  const std::string& text = storage.values[kKey];
  EXPECT_NE(text.find("\"dusk\""), std::string::npos);
  EXPECT_NE(text.find("\"cloud\""), std::string::npos);
  StoragePreferences again(storage, kKey);
  EXPECT_EQ(again.getInt("LevelIndex"), 5);
  EXPECT_EQ(again.getInt("audioON", 1), 0);
  // "theme" holds a string, so asking for an integer gives the default although hasKey still
  // reports the key.
  EXPECT_EQ(again.getInt("theme", -1), -1);
  EXPECT_TRUE(again.hasKey("theme"));
}

TEST(StoragePreferencesTest, BlockedStoragePlaysFromMemoryWithOneWarning) {
  FakeStorage storage;
  storage.readError = "SecurityError: access denied";
  storage.writeError = "SecurityError: access denied";
  // The capture starts before the preferences are built, because the constructor does the read
  // that logs the first warning.
  LogCapture log;
  StoragePreferences prefs(storage, kKey);
  EXPECT_EQ(log.count(LogLevel::Warning, "SecurityError"), 1u);
  prefs.setInt("LevelIndex", 2);
  for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(prefs.save());
  EXPECT_EQ(prefs.getInt("LevelIndex"), 2);
  EXPECT_TRUE(prefs.isDirty());
  EXPECT_EQ(storage.writes, 5);  // tried every time
  EXPECT_EQ(log.count(LogLevel::Warning, "SecurityError"), 2u);  // the read and the first write
}

TEST(StoragePreferencesTest, FullStorageKeepsTheValuesUntilThereIsRoomAgain) {
  FakeStorage storage;
  StoragePreferences prefs(storage, kKey);
  LogCapture log;
  storage.writeError = "QuotaExceededError: the quota has been exceeded";
  prefs.setInt("LevelIndex", 9);
  EXPECT_FALSE(prefs.save());
  EXPECT_FALSE(prefs.save());
  EXPECT_EQ(log.count(LogLevel::Warning, "QuotaExceededError"), 1u);
  storage.writeError.clear();
  // With the error gone, the same unsaved 9 goes out without being set again, and the recovery is
  // logged once.
  EXPECT_TRUE(prefs.save());
  EXPECT_FALSE(prefs.isDirty());
  EXPECT_EQ(log.count(LogLevel::Info, "again"), 1u);
  EXPECT_EQ(StoragePreferences(storage, kKey).getInt("LevelIndex"), 9);
}

TEST(StoragePreferencesTest, ADamagedValueIsKeptAsideAndTheDefaultsUsed) {
  using namespace std::string_literals;
  // NUL characters (a browser's storage holds any text) are kept in the copy, byte for byte.
  const std::string damaged[] = {"{\"format\": 1, \"values\": {\"LevelIndex\": 3", "[]", "",
                                 std::string(StoragePreferences::kMaxDocumentBytes + 1, ' '),
                                 "\0{\"format\": 1, \"values\": {}}"s,
                                 "{\"format\": 1, \"values\": {\"LevelIndex\": 3}}\0\xff tail"s,
                                 "{\"format\": 1, \"values\": {\"Name\": \"a\0b\"}}"s};
  // The cases are cut-off JSON, an array at the top, empty text, spaces one byte over the size
  // limit, and a raw NUL before, after and inside a document. The s suffix matters for the last
  // three: a plain literal would end at its first NUL.
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text.substr(0, 40));
    FakeStorage storage;
    storage.values[kKey] = text;
    LogCapture log;
    StoragePreferences prefs(storage, kKey);
    EXPECT_EQ(prefs.getInt("LevelIndex", -1), -1);
    EXPECT_EQ(log.count(LogLevel::Warning, "damaged"), 1u);
    // Comparing std::string objects goes by length, so bytes after a NUL count too.
    EXPECT_EQ(storage.values[std::string(kKey) + ".corrupt"], text);
    prefs.setInt("LevelIndex", 1);
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(StoragePreferences(storage, kKey).getInt("LevelIndex"), 1);
  }
}

}  // namespace
}  // namespace engine

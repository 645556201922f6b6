// The store against a file layer that fails on purpose: every step of every write that a
// start and a save make fails in turn, and the power goes at random moments on a disk that
// forgets whatever was not flushed. No value that a save reported as kept is ever lost.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "FailingFileLayer.h"
#include "PrefsTestFolder.h"
#include "SimulatedDisk.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/FilePreferences.h"

namespace {

using engine::FilePreferences;
using engine::LogCapture;
using engine::LogLevel;
using prefs_test::FailingFileLayer;
using prefs_test::SimulatedDisk;

// A file as the store writes it, holding these values and a newer game's data.
std::string sealedFile(int level) {
  prefs_test::TestFolder folder;
  const std::string path = folder.file("p.json");
  prefs_test::writeText(path, R"({"format": 1, "values": {"cloud": {"id": [7]}}, "x": 1e400})");
  FilePreferences prefs(path);
  prefs.setInt("LevelIndex", level);
  prefs.setInt("LevelIndexPlayed", 9);
  EXPECT_TRUE(prefs.save());
  return prefs_test::readText(path);
}

struct Start {
  const char* name;
  // Puts the files in place before the store opens.
  std::function<void(const std::string& path)> setUp;
};

const Start kStarts[] = {
    {"an ordinary start", [](const std::string& path) {
       prefs_test::writeText(path, sealedFile(1));
       prefs_test::writeText(path + ".bak", sealedFile(1));
     }},
    {"a start that refreshes the backup", [](const std::string& path) {
       prefs_test::writeText(path, sealedFile(1));
       prefs_test::writeText(path + ".bak", sealedFile(0));
     }},
    {"a start from a damaged file", [](const std::string& path) {
       prefs_test::writeText(path, "{\"format\": 1, \"values\": {\"LevelIn");
       prefs_test::writeText(path + ".bak", sealedFile(1));
     }},
    {"a start without the file", [](const std::string& path) { prefs_test::writeText(path + ".bak", sealedFile(1)); }},
};

// Opens the store on `files`, changes a value and saves as the frame loop does, a frame at
// a time until it works; returns the warnings logged.
std::size_t playAndSave(const std::string& path, engine::FileLayer& files) {
  LogCapture log;
  FilePreferences prefs(path, files);
  EXPECT_EQ(prefs.getInt("LevelIndex"), 1) << "the start found the progress";
  prefs.setInt("LevelIndex", 2);
  for (int frame = 0; frame < 3 && !prefs.save(); ++frame) {
  }
  EXPECT_FALSE(prefs.isDirty()) << "a save worked again once the step stopped failing";
  EXPECT_EQ(prefs.getInt("LevelIndex"), 2) << "the game played on with its values";
  return log.count(LogLevel::Warning);
}

TEST(FilePreferencesFault, EveryFailingStepKeepsEveryValue) {
  int cases = 0;
  for (const Start& start : kStarts) {
    SCOPED_TRACE(start.name);
    std::size_t usualWarnings = 0;
    int steps = 0;
    {
      prefs_test::TestFolder folder;
      const std::string path = folder.file("preferences.json");
      start.setUp(path);
      FailingFileLayer counting(engine::systemFiles());
      usualWarnings = playAndSave(path, counting);
      steps = counting.steps();
    }
    ASSERT_GT(steps, 3);
    for (int failing = 1; failing <= steps; ++failing) {
      SCOPED_TRACE("step " + std::to_string(failing) + " of " + std::to_string(steps) + " fails");
      prefs_test::TestFolder folder;
      const std::string path = folder.file("preferences.json");
      start.setUp(path);
      FailingFileLayer files(engine::systemFiles(), failing);
      const std::size_t warnings = playAndSave(path, files);
      ASSERT_TRUE(files.failed());
      EXPECT_LE(warnings, usualWarnings + 1) << "one warning for the failure, at most";

      LogCapture log;
      FilePreferences reloaded(path);
      EXPECT_EQ(reloaded.getInt("LevelIndex"), 2);
      EXPECT_EQ(reloaded.getInt("LevelIndexPlayed"), 9);
      EXPECT_TRUE(reloaded.hasKey("cloud"));
      EXPECT_EQ(log.count(LogLevel::Warning), 0u) << (log.lines().empty() ? "" : log.lines().front().text);
      ++cases;
    }
  }
  RecordProperty("cases", cases);
}

// Rounds of: open the store on the simulated disk, save ever larger values until the power
// goes, cut the power, open it again. After every cut the value read is the last one a save
// reported, or the one whose save was under way.
TEST(FilePreferencesFault, PowerCutsNeverLoseAReportedSave) {
  constexpr int kDisks = 300;
  constexpr int kCutsPerDisk = 20;
  const std::string path = "/sim/preferences.json";
  int cuts = 0;
  int lost = 0;
  int cutsDuringAStart = 0;
  for (int d = 0; d < kDisks; ++d) {
    SimulatedDisk disk(static_cast<unsigned>(d));
    disk.place(path, sealedFile(0));
    std::mt19937 random(static_cast<unsigned>(d) * 7919U);
    std::uniform_int_distribution<int> stepsBeforeCut(0, 40);
    int reported = 0;
    for (int round = 0; round < kCutsPerDisk; ++round) {
      SCOPED_TRACE("disk " + std::to_string(d) + ", cut " + std::to_string(round));
      disk.powerGoesAfter(stepsBeforeCut(random));
      int attempted = reported;
      {
        LogCapture quiet;  // the saves that fail once the power is off say so
        FilePreferences prefs(path, disk);
        if (disk.powerIsOff()) ++cutsDuringAStart;
        for (int value = prefs.getInt("Counter", 0) + 1; !disk.powerIsOff(); ++value) {
          prefs.setInt("Counter", value);
          prefs.setInt("Mirror", -value);
          attempted = value;
          if (prefs.save()) reported = value;
        }
      }
      disk.powerCut();
      ++cuts;

      LogCapture log;
      FilePreferences after(path, disk);
      const int counter = after.getInt("Counter", 0);
      if (counter < reported) ++lost;
      EXPECT_GE(counter, reported) << "a save reported as kept was lost";
      EXPECT_LE(counter, attempted);
      EXPECT_EQ(after.getInt("Mirror", 0), -counter) << "the file was not written whole";
      EXPECT_EQ(after.getInt("LevelIndexPlayed"), 9);
      EXPECT_TRUE(after.hasKey("cloud"));
      EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
      reported = counter;
    }
  }
  EXPECT_EQ(lost, 0);
  RecordProperty("cuts", cuts);
  RecordProperty("valuesLost", lost);
  RecordProperty("cutsDuringAStart", cutsDuringAStart);
}

}  // namespace

// The store against a writer killed at random moments: whatever the moment, the file loads
// whole and holds at least the last value whose save reported success.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "PrefsTestFolder.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/FilePreferences.h"

namespace {

using engine::FilePreferences;
using engine::LogCapture;
using engine::LogLevel;

// Rounds of fork, write, kill, check; and the longest a writer runs before its kill. A save
// takes about a millisecond here (two flushes to disk), so kills land in every phase: during
// the writer's load, in the middle of a save, between saves. The rounds are split into
// shards, each with a file and a seed of its own, which ctest runs side by side: a round
// mostly waits for the disk, and one long test would set the length of every test run.
constexpr int kKillRounds = 3000;
constexpr int kShards = 4;
constexpr int kMaxMicrosBeforeKill = 3000;
constexpr unsigned kSeed = 20240611;

// The child: saves ever larger values, and after each save that succeeded tells the parent
// which value it was. "Mirror" is written with the same save, so a file holding one without
// the other was not written whole.
[[noreturn]] void writeUntilKilled(const std::string& path, int reportFd) {
  FilePreferences prefs(path);
  for (int value = prefs.getInt("Counter", 0) + 1;; ++value) {
    prefs.setInt("Counter", value);
    prefs.setInt("Mirror", -value);
    if (prefs.save() && ::write(reportFd, &value, sizeof value) != sizeof value) ::_exit(2);
  }
}

// Every value reported through the pipe; the largest, or `none` when none came.
int lastReported(int readFd, int none) {
  int last = none;
  int value = 0;
  ssize_t got = 0;
  while ((got = ::read(readFd, &value, sizeof value)) == sizeof value) last = value;
  EXPECT_EQ(got, 0) << "a report was cut short";
  return last;
}

void survivesAWriterKilledAtRandomMoments(int shard) {
  constexpr int kRounds = kKillRounds / kShards;
  prefs_test::TestFolder folder;
  const std::string path = folder.file("preferences.json");
  // A newer game's data, which no round may lose.
  prefs_test::writeText(path, R"({"format": 1, "values": {"Counter": 0, "Mirror": 0, "cloud": {"id": [7]}}, "x": 1e400})");

  std::mt19937 random(kSeed + static_cast<unsigned>(shard));
  std::uniform_int_distribution<int> microsBeforeKill(0, kMaxMicrosBeforeKill);
  int saved = 0;           // the value the file held after the last round
  int roundsWithNewValue = 0;
  for (int round = 0; round < kRounds; ++round) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    std::fflush(nullptr);  // nothing buffered may be written twice
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      writeUntilKilled(path, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    // Every other round waits for a first reported save before the random wait, so that on
    // a slow or busy machine kills still land between and inside saves, not only before
    // the first one.
    int firstReport = saved;
    if (round % 2 == 1) {
      ASSERT_EQ(::read(pipeFds[0], &firstReport, sizeof firstReport), static_cast<ssize_t>(sizeof firstReport));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(microsBeforeKill(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round << ": the writer failed";
    const int reported = lastReported(pipeFds[0], firstReport);
    ::close(pipeFds[0]);

    LogCapture log;
    FilePreferences prefs(path);
    ASSERT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines().front().text;
    const int counter = prefs.getInt("Counter", -1);
    // The writer may have finished one more save than it could report before the kill.
    ASSERT_GE(counter, reported) << "round " << round << ": a reported save was lost";
    ASSERT_LE(counter, reported + 1) << "round " << round;
    ASSERT_EQ(prefs.getInt("Mirror", 1), -counter) << "round " << round << ": the file was not written whole";
    ASSERT_TRUE(prefs.hasKey("cloud")) << "round " << round;
    if (counter > saved) ++roundsWithNewValue;
    saved = counter;
  }
  const std::string text = prefs_test::readText(path);
  EXPECT_NE(text.find("\"cloud\": {\"id\": [7]}"), std::string::npos) << text;
  EXPECT_NE(text.find("\"x\": 1e400"), std::string::npos) << text;
  EXPECT_FALSE(prefs_test::exists(path + ".corrupt-1"));
  // Kills must also have landed after saves, not only before the first one.
  EXPECT_GT(roundsWithNewValue, kRounds / 4);
  ::testing::Test::RecordProperty("saves", saved);
  ::testing::Test::RecordProperty("roundsWithNewValue", roundsWithNewValue);
}

static_assert(kShards == 4 && kKillRounds % kShards == 0, "one test per shard below");
TEST(FilePreferencesKill, SurvivesAWriterKilledAtRandomMoments1of4) { survivesAWriterKilledAtRandomMoments(0); }
TEST(FilePreferencesKill, SurvivesAWriterKilledAtRandomMoments2of4) { survivesAWriterKilledAtRandomMoments(1); }
TEST(FilePreferencesKill, SurvivesAWriterKilledAtRandomMoments3of4) { survivesAWriterKilledAtRandomMoments(2); }
TEST(FilePreferencesKill, SurvivesAWriterKilledAtRandomMoments4of4) { survivesAWriterKilledAtRandomMoments(3); }

}  // namespace

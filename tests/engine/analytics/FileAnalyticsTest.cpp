// The desktop's analytics file: whole lines appended across runs, a torn last line skipped
// and closed off, a writer killed mid-flight losing nothing it reported.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "../prefs/PrefsTestFolder.h"
#include "engine/analytics/FileAnalytics.h"
#include "engine/analytics/ProgressionLog.h"
#include "engine/log/LogCapture.h"

namespace {

using engine::FileAnalytics;
using engine::LogCapture;
using engine::LogLevel;
using engine::ProgressionStatus;

// Two services write to one path in turn, so the second has to append to the first one's lines
// rather than start the file over. Session ids tell the runs apart when the records are read back.
TEST(FileAnalytics, AppendsOneWholeLinePerEventAcrossRuns) {
  prefs_test::TestFolder folder;
  const std::string path = folder.file("analytics.jsonl");
  std::string firstSession;
  {
    FileAnalytics first(path);
    firstSession = first.session();
    first.trackProgression(ProgressionStatus::Start, "Level 000", 0);
    // Already on disk before the service goes: nothing waits for a close.
    EXPECT_EQ(engine::readProgressionLog(path).size(), 1U);
    first.trackProgression(ProgressionStatus::Fail, "Level 000", 0);
  }
  FileAnalytics second(path);
  EXPECT_NE(second.session(), firstSession) << "a session id of its own for each run";
  EXPECT_EQ(second.session().size(), 32U);
  // The quotes in the name would end the JSON string early if written raw. The check on
  // records[2].name below shows that they are escaped on the way out and restored on the way in.
  second.trackProgression(ProgressionStatus::Complete, "Level \"042\"", 3);

  // Capturing starts after all the writing, so an empty log means that reading three whole lines
  // gives no warning.
  LogCapture log;
  const auto records = engine::readProgressionLog(path);
  EXPECT_TRUE(log.lines().empty());
  ASSERT_EQ(records.size(), 3U);
  EXPECT_EQ(records[0].status, ProgressionStatus::Start);
  EXPECT_EQ(records[1].status, ProgressionStatus::Fail);
  EXPECT_EQ(records[0].session, firstSession);
  EXPECT_EQ(records[2].session, second.session());
  EXPECT_EQ(records[2].status, ProgressionStatus::Complete);
  EXPECT_EQ(records[2].name, "Level \"042\"");
  EXPECT_EQ(records[2].score, 3);
  // ISO-8601 UTC to the millisecond: 2026-12-24T05:31:07.123Z
  EXPECT_EQ(records[2].time.size(), 24U) << records[2].time;
  // Index 10 follows the ten characters of the date, as in 2026-12-24, so it must hold the
  // separator.
  EXPECT_EQ(records[2].time[10], 'T');
  EXPECT_EQ(records[2].time.back(), 'Z');
  const std::string text = prefs_test::readText(path);
  // rfind with position 0 matches only at the very start, so this pins the order of the keys and
  // the lack of spaces between them.
  EXPECT_EQ(text.rfind("{\"status\":\"start\",\"name\":\"Level 000\",\"score\":0,\"session\":\"", 0), 0U) << text;
}

TEST(FileAnalytics, ATornLastLineIsSkippedWithAWarningAndTheNextRunStartsAfterIt) {
  prefs_test::TestFolder folder;
  const std::string path = folder.file("analytics.jsonl");
  const std::string whole = engine::progressionLine({ProgressionStatus::Start, "Level 001", 0, "s", "t"});
  // A write cut short by a kill: the first half of a line, no newline.
  prefs_test::writeText(path, whole + whole.substr(0, whole.size() / 2));
  {
    LogCapture log;
    const auto records = engine::readProgressionLog(path);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].name, "Level 001");
    EXPECT_EQ(log.count(LogLevel::Warning, "line 2 was cut short"), 1U);
  }
  FileAnalytics next(path);
  next.trackProgression(ProgressionStatus::Fail, "Level 001", 0);
  LogCapture log;
  const auto records = engine::readProgressionLog(path);
  ASSERT_EQ(records.size(), 2U) << "the new line is not glued to the torn one";
  EXPECT_EQ(records[1].status, ProgressionStatus::Fail);
  EXPECT_EQ(log.count(LogLevel::Warning, "line 2 is not a progression event"), 1U);
}

TEST(FileAnalytics, ANonEventLineIsSkippedAndAMissingFileIsNoEvents) {
  LogCapture log;
  const std::string good = engine::progressionLine({ProgressionStatus::Complete, "Level 002", 0, "s", "t"});
  // Between the two good lines stand text that is not JSON, an event with an unknown status, and
  // an empty line. The first two cost a warning apiece, the empty line none.
  const auto records = engine::readProgressionLines(
      good + "not json\n{\"status\":\"won\",\"name\":\"x\",\"score\":0,\"session\":\"s\",\"time\":\"t\"}\n\n" + good);
  EXPECT_EQ(records.size(), 2U);
  EXPECT_EQ(log.count(LogLevel::Warning, "is not a progression event"), 2U);
  prefs_test::TestFolder folder;
  EXPECT_TRUE(engine::readProgressionLog(folder.file("none.jsonl")).empty());
  EXPECT_EQ(log.lines().size(), 2U) << "a file not yet written is not worth a word";
}

TEST(FileAnalytics, AFileThatCannotBeOpenedCostsOneWarningAndTheGameGoesOn) {
  prefs_test::TestFolder folder;
  LogCapture log;
  // The parent folder does not exist, so the open fails. Both events below are then dropped
  // quietly, and the single warning covers them.
  FileAnalytics service(folder.file("no-such-folder/analytics.jsonl"));
  EXPECT_FALSE(service.writable());
  service.trackProgression(ProgressionStatus::Start, "Level 000", 0);
  service.trackProgression(ProgressionStatus::Start, "Level 000", 0);
  EXPECT_EQ(log.count(LogLevel::Warning, "cannot open the analytics file"), 1U);
}

// A writer killed at random moments: every line it reported as written is there, whole,
// and at most the last line is torn.
TEST(FileAnalytics, AWriterKilledMidFlightKeepsEveryLineItReported) {
  prefs_test::TestFolder folder;
  const std::string path = folder.file("analytics.jsonl");
  // The number of lines that must be in the file, carried from round to round because all rounds
  // append to the same path.
  std::size_t reported = 0;
  for (int round = 0; round < 20; ++round) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // A forked child gets a copy of any unflushed stdio output, which could then come out twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      FileAnalytics service(path);
      // Long names make each write large, so that kills can land inside one.
      const std::string name = "Level " + std::string(60000, '7');
      // The loop has no end of its own: the child leaves by the kill or by _exit, which skips the
      // destructors and the test runner's cleanup. The value of n is of no interest, as the parent
      // counts bytes.
      for (char n = 0;; ++n) {
        service.trackProgression(ProgressionStatus::Start, name, 0);
        // The byte goes out after trackProgression has returned, so a byte in the pipe stands for
        // a finished line.
        if (::write(pipeFds[1], &n, 1) != 1) ::_exit(2);
      }
    }
    ::close(pipeFds[1]);
    char n = 0;
    ASSERT_EQ(::read(pipeFds[0], &n, 1), 1);  // at least one line written
    // The wait grows from 0 to 3800 microseconds over the rounds, which moves the kill to
    // different points of the child's loop.
    std::this_thread::sleep_for(std::chrono::microseconds(200 * round));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Starts at one for the byte already read. The loop below drains the rest and ends at end of
    // file, which comes only because the parent closed its write end and the child is dead.
    std::size_t thisRound = 1;
    while (::read(pipeFds[0], &n, 1) == 1) ++thisRound;
    ::close(pipeFds[0]);
    reported += thisRound;

    LogCapture log;
    const auto records = engine::readProgressionLog(path);
    ASSERT_GE(records.size(), reported) << "round " << round << ": a reported line was lost";
    // The child may die after writing a line but before sending its byte, so the file can hold
    // more lines than were reported.
    ASSERT_LE(records.size(), reported + static_cast<std::size_t>(round) + 1) << "round " << round;
    // "Level " is 6 characters, and 60000 sevens follow.
    for (const auto& r : records) ASSERT_EQ(r.name.size(), 60006U) << "round " << round << ": a line not whole";
    // A kill tears at most one line, but torn lines stay in the file and are warned about again at
    // every later read, so the allowance grows with the rounds.
    ASSERT_LE(log.count(LogLevel::Warning), static_cast<std::size_t>(round) + 1);
    // Takes in whole lines that were never reported, so later rounds must keep those too.
    reported = records.size();
  }
}

}  // namespace

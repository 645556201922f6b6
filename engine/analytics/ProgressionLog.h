#pragma once
// The progression log as JSON lines, one event a line:
//   {"status":"start","name":"Level 000","score":0,"session":"9f2c…","time":"2026-12-24T05:31:07.123Z"}
// status is start, complete or fail; session is drawn once per run; time is UTC. The
// desktop's analytics file and the browser's queue hold this format, and the development
// server appends what it receives in it too.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analytics/ProgressionStatus.h"

namespace engine {

struct ProgressionRecord {
  ProgressionStatus status = ProgressionStatus::Start;
  std::string name;
  int score = 0;
  std::string session;
  std::string time;
  friend bool operator==(const ProgressionRecord&, const ProgressionRecord&) = default;
};

// "start", "complete" or "fail".
std::string_view progressionStatusKey(ProgressionStatus status);
std::optional<ProgressionStatus> progressionStatusFromKey(std::string_view key);

// One line, with its newline.
std::string progressionLine(const ProgressionRecord& record);

// A fresh random session id: 32 hexadecimal digits.
std::string newProgressionSession();
// The moment now, as ISO-8601 UTC to the millisecond ("2026-12-24T05:31:07.123Z").
std::string progressionTimeNow();

// The records of a log's text. A last line without its newline (a write cut short) is
// skipped with a warning; so is any line that does not read as a record, named by its number.
std::vector<ProgressionRecord> readProgressionLines(std::string_view text);
// The records of the file at `path`: none, without a word, when there is no file; none, with
// a warning, when it cannot be read.
std::vector<ProgressionRecord> readProgressionLog(const std::string& path);

}  // namespace engine

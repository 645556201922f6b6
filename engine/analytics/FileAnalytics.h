#pragma once
// The desktop's analytics service: every progression event appended as one line of the
// progression log (ProgressionLog.h) to a file, with this run's session id and the moment.
//
// Each line is written whole and flushed to disk (fsync) before the call returns, so a run
// that is killed keeps every event reported before; a kill in the middle of a write leaves
// at most a torn last line, which the reader skips and the next run closes off with a
// newline before appending. A file that cannot be opened or written costs one warning and
// the events; the game goes on. POSIX.
#include <string>

#include "engine/analytics/ProgressionAnalytics.h"

namespace engine {

class FileAnalytics final : public ProgressionAnalytics {
public:
  explicit FileAnalytics(std::string path, std::string session = newSession());
  ~FileAnalytics() override;
  FileAnalytics(const FileAnalytics&) = delete;
  FileAnalytics& operator=(const FileAnalytics&) = delete;

  void trackProgression(ProgressionStatus status, std::string_view name, int score) override;

  const std::string& path() const { return path_; }
  const std::string& session() const { return session_; }
  // False once the file could not be opened or written (the warning said why).
  bool writable() const { return fd_ >= 0; }

  static std::string newSession();

private:
  bool open();
  bool writeAll(std::string_view bytes);
  void fail(const std::string& what);

  std::string path_;
  std::string session_;
  int fd_ = -1;
  bool failed_ = false;
};

// The desktop's analytics file, beside the preferences file: analytics.jsonl in the
// folder of defaultPreferencesPath(); empty when there is no such folder.
std::string defaultAnalyticsPath();

}  // namespace engine

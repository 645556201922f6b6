#pragma once
// A sink for tests: installed for its lifetime, it keeps every line so that a test can
// assert on what was logged.
//
//   LogCapture log;
//   ...
//   EXPECT_EQ(log.count(LogLevel::Info, "Player Founded"), 1);
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

class LogCapture final : public LogSink {
public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void write(const LogLine& line) override { lines_.push_back(line); }

  const std::vector<LogLine>& lines() const { return lines_; }
  // Lines of this level whose text contains the fragment.
  std::size_t count(LogLevel level, std::string_view fragment = {}) const;
  bool contains(std::string_view fragment) const;
  void clear() { lines_.clear(); }

private:
  std::vector<LogLine> lines_;
};

}  // namespace engine

/*
 * Joins the log's sinks on construction and leaves them on destruction; the queries scan the kept
 * lines for a case-sensitive substring, and count without a fragment takes every line of the
 * level.
 */
#include "engine/log/LogCapture.h"

namespace engine {

LogCapture::LogCapture() { Log::addSink(this); }
LogCapture::~LogCapture() { Log::removeSink(this); }

std::size_t LogCapture::count(LogLevel level, std::string_view fragment) const {
  std::size_t n = 0;
  for (const auto& line : lines_)
    if (line.level == level && line.text.find(fragment) != std::string::npos) ++n;
  return n;
}

bool LogCapture::contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine

/*
 * Builds one line from a level, a text and an optional context name, and hands it to the installed
 * sinks. The level functions all go through write, which reads the shared sink list that addSink
 * and removeSink change; with that list empty, a console sink made on first need takes the line.
 */
#include "engine/log/Log.h"

#include <algorithm>

#include "engine/log/ConsoleLogSink.h"

namespace engine {

std::string_view toString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

// Built on first use, so a sink added during another file's static initialisation finds the list
// ready.
std::vector<LogSink*>& Log::sinks() {
  static std::vector<LogSink*> installed;
  return installed;
}

void Log::info(std::string_view text, const LogContext* context) { write(LogLevel::Info, text, context); }
void Log::warning(std::string_view text, const LogContext* context) { write(LogLevel::Warning, text, context); }
void Log::error(std::string_view text, const LogContext* context) { write(LogLevel::Error, text, context); }

void Log::write(LogLevel level, std::string_view text, const LogContext* context) {
  LogLine line{level, {}};
  if (context != nullptr) {
    const std::string_view name = context->logName();
    // The 3 is for "[", "]" and the space: name "Door" with text "open" takes 4 + 4 + 3 = 11.
    line.text.reserve(text.size() + name.size() + 3);
    line.text += '[';
    line.text += name;
    line.text += "] ";
  }
  line.text += text;
  auto& installed = sinks();
  if (installed.empty()) {
    static ConsoleLogSink console;
    console.write(line);
    return;
  }
  // A sink may remove itself while writing; walk a copy.
  const auto snapshot = installed;
  for (LogSink* sink : snapshot) sink->write(line);
}

// A sink added twice is kept once, so it does not get a line twice.
void Log::addSink(LogSink* sink) {
  auto& installed = sinks();
  if (std::find(installed.begin(), installed.end(), sink) == installed.end()) installed.push_back(sink);
}

void Log::removeSink(LogSink* sink) {
  auto& installed = sinks();
  installed.erase(std::remove(installed.begin(), installed.end(), sink), installed.end());
}

}  // namespace engine

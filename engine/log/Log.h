#pragma once
// The engine's log: info, warning and error lines, each with an optional context (an
// engine object, or anything else with a LogContext name) whose name is put in front.
//
// Lines go to every installed sink, in the order the sinks were added. With no sink
// installed, lines go to the console. Sinks are not owned by the log: whoever adds a
// sink removes it before it dies (LogCapture does so on its own).
//
// The console (ConsoleLogSink, and whatever a platform shows its player instead) shows
// warnings and errors; info lines only after setConsoleLevel(LogLevel::Info) (--verbose).
// Other sinks, a trace or a test's capture, get every line.
//
// See examples/log.cpp.
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/LogContext.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view toString(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;     // the text as written, context name included
};

class LogSink {
public:
  virtual ~LogSink() = default;
  virtual void write(const LogLine& line) = 0;
};

class Log {
public:
  static void info(std::string_view text, const LogContext* context = nullptr);
  static void warning(std::string_view text, const LogContext* context = nullptr);
  static void error(std::string_view text, const LogContext* context = nullptr);
  static void write(LogLevel level, std::string_view text, const LogContext* context = nullptr);

  static void addSink(LogSink* sink);
  static void removeSink(LogSink* sink);

  // The least level the console shows (warning unless set).
  static void setConsoleLevel(LogLevel least) { consoleLevel_ = least; }
  static LogLevel consoleLevel() { return consoleLevel_; }
  static bool shownOnConsole(LogLevel level) { return level >= consoleLevel_; }

private:
  static std::vector<LogSink*>& sinks();
  static inline LogLevel consoleLevel_ = LogLevel::Warning;
};

}  // namespace engine

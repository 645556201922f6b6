#pragma once
// The engine's log: info, warning and error lines, each with an optional context object
// (a scene object or component whose name is put in front of the text).
//
// Lines go to every installed sink, in the order the sinks were added. With no sink
// installed, lines go to the console. Sinks are not owned by the log: whoever adds a
// sink removes it before it dies (LogCapture does so on its own).
//
//   Log::info("Player Founded");
//   Log::error("no level at index 12", this);   // "[Ghost] no level at index 12"
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EngineObject;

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
  static void info(std::string_view text, const EngineObject* context = nullptr);
  static void warning(std::string_view text, const EngineObject* context = nullptr);
  static void error(std::string_view text, const EngineObject* context = nullptr);
  static void write(LogLevel level, std::string_view text, const EngineObject* context = nullptr);

  static void addSink(LogSink* sink);
  static void removeSink(LogSink* sink);

private:
  static std::vector<LogSink*>& sinks();
};

}  // namespace engine

#pragma once
// The log in the browser's console: info lines as console.info, warnings as console.warn,
// errors as console.error, so that the console's own level filter sorts them. Lines below
// `least` are dropped (the page keeps info lines for when it is asked for them).
#include "engine/log/Log.h"

namespace engine {

class BrowserConsoleLogSink final : public LogSink {
public:
  explicit BrowserConsoleLogSink(LogLevel least = LogLevel::Warning) : least_(least) {}
  void write(const LogLine& line) override;

private:
  LogLevel least_;
};

}  // namespace engine

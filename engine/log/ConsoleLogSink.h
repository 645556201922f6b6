#pragma once
// Writes log lines to standard error as "[level] text", those that Log::consoleLevel()
// lets through.
#include "engine/log/Log.h"

namespace engine {

class ConsoleLogSink final : public LogSink {
public:
  void write(const LogLine& line) override;
};

}  // namespace engine

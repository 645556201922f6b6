/*
 * Drops lines below the console level and prints the rest by explicit length, as a view need not
 * be null-terminated.
 */
#include "engine/log/ConsoleLogSink.h"

#include <cstdio>

namespace engine {

void ConsoleLogSink::write(const LogLine& line) {
  if (!Log::shownOnConsole(line.level)) return;
  const auto level = toString(line.level);
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(level.size()), level.data(),
               static_cast<int>(line.text.size()), line.text.data());
}

}  // namespace engine

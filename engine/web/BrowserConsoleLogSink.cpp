/*
 * Writes log lines to the browser's console by severity, dropping those below the sink's
 * threshold.
 */
#include "engine/web/BrowserConsoleLogSink.h"

// Only the browser has this console; elsewhere this file is empty.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// The length goes along because the text is passed as a pointer and a size, without relying on a
// terminating zero.
EM_JS(void, wisp_console_write, (int level, const char* text, int length), {
  const line = UTF8ToString(text, length);
  if (level === 2) console.error(line);
  else if (level === 1) console.warn(line);
  else console.info(line);
});

int consoleLevel(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Info: return 0;
    case engine::LogLevel::Warning: return 1;
    case engine::LogLevel::Error: return 2;
  }
  // A value outside the enumerators counts as an error, so no threshold drops it.
  return 2;
}

}  // namespace

namespace engine {

void BrowserConsoleLogSink::write(const LogLine& line) {
  if (consoleLevel(line.level) < consoleLevel(least_)) return;
  wisp_console_write(consoleLevel(line.level), line.text.data(), static_cast<int>(line.text.size()));
}

}  // namespace engine
#endif

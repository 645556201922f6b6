// What reaches the console: warnings and errors unless info is asked for, while every other
// sink (a trace, a capture) still gets every line.
#include <gtest/gtest.h>

#include <string>

#include "engine/log/ConsoleLogSink.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"

namespace engine {
namespace {

std::string consoleOutput(LogLevel least) {
  const LogLevel before = Log::consoleLevel();
  Log::setConsoleLevel(least);
  ConsoleLogSink console;
  Log::addSink(&console);
  LogCapture everything;
  ::testing::internal::CaptureStderr();
  Log::info("Vibration LightImpact");
  Log::warning("sound: playing silently");
  Log::error("no level at index 12");
  const std::string out = ::testing::internal::GetCapturedStderr();
  Log::removeSink(&console);
  Log::setConsoleLevel(before);
  EXPECT_EQ(everything.lines().size(), 3u) << "other sinks get every line";
  return out;
}

TEST(ConsoleLogSink, ShowsWarningsAndErrorsByDefaultAndInfoWhenAsked) {
  EXPECT_EQ(Log::consoleLevel(), LogLevel::Warning);
  EXPECT_EQ(consoleOutput(LogLevel::Warning), "[warning] sound: playing silently\n[error] no level at index 12\n");
  EXPECT_EQ(consoleOutput(LogLevel::Info),
            "[info] Vibration LightImpact\n[warning] sound: playing silently\n[error] no level at index 12\n");
  EXPECT_EQ(consoleOutput(LogLevel::Error), "[error] no level at index 12\n");
}

}  // namespace
}  // namespace engine

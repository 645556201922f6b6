// wisp: the game.
//   wisp [window options]       the game in a window, played with the mouse from where the
//                               player left off; without a display, says so and lets the
//                               bot play headless instead (see app/HostOptions.h)
//   wisp --headless [options]   plays without a screen on the fixed-step clock (see
//                               app/HeadlessOptions.h for every option)
//   wisp --check-levels         checks every shipped level and prints each problem
//   wisp --play                 the bot plays every level once and prints each result
//   wisp --help                 the usage
// The console shows warnings and errors; --verbose adds the info lines. A trace gets them all.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "app/GameHost.h"
#include "app/HostOptions.h"
#include "app/LevelTour.h"
#include "engine/log/ConsoleLogSink.h"
#include "engine/log/Log.h"
#include "platform/HeadlessPlatform.h"
#if WISP_WITH_WINDOW
#include "platform/DesktopPlatform.h"
#endif

namespace {

bool readLevels(const GameData& data, std::vector<LevelEntry>& levels) {
  std::vector<engine::LoadProblem> problems;
  if (data.readLevels(levels, problems)) return true;
  for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.text().c_str());
  return false;
}

// The game on a platform, to its end: 0, 1 for bad data or a file not written, 2 for a bad
// argument.
int play(Platform& platform, const HostOptions& options, const GameData& data, const std::vector<LevelEntry>& levels) {
  GameHost host(platform, options);
  switch (host.start(levels, data.sceneFile, stderr)) {
    case HeadlessGame::StartResult::Started: break;
    case HeadlessGame::StartResult::BadScript: return 2;
    case HeadlessGame::StartResult::BadData: return 1;
  }
  return host.run(stderr) ? 0 : 1;
}

int runHeadless(const GameData& data, const HeadlessOptions& options) {
  std::vector<LevelEntry> levels;
  if (!readLevels(data, levels)) return 1;
  // Without a screen there is nothing to take a picture of, measure or record.
  HostOptions headless;
  headless.game = options;
  HeadlessPlatform none;
  return play(none, headless, data, levels);
}

#if WISP_WITH_WINDOW
int runInWindow(const GameData& data, const HostOptions& options) {
  std::vector<LevelEntry> levels;
  if (!readLevels(data, levels)) return 1;
  DesktopPlatform window;
  std::string displayError;
  if (window.open({options.windowWidth, options.windowHeight}, !options.hidden, displayError))
    return play(window, options, data, levels);
  // A picture or a measurement needs the window; plain play can go on without one.
  if (options.measured()) {
    std::fprintf(stderr, "wisp: no window: %s\n", displayError.c_str());
    return 1;
  }
  std::fprintf(stderr, "wisp: no display to open a window on (%s); the bot plays headless instead\n",
               displayError.c_str());
  return playEveryLevel(data, options.game, stdout) ? 0 : 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  HostOptions host;
#if WISP_WITH_WINDOW
  if (!parseHostOptions(args, host, error)) {
    std::fprintf(stderr, "wisp: %s\n%s%s", error.c_str(), usageText(), hostUsageText());
    return 2;
  }
#else
  if (!parseOptions(args, host.game, error)) {
    std::fprintf(stderr, "wisp: %s\n%s", error.c_str(), usageText());
    return 2;
  }
#endif
  const HeadlessOptions& options = host.game;
  if (options.help) {
#if WISP_WITH_WINDOW
    std::printf("%s%s", usageText(), hostUsageText());
#else
    std::printf("%s", usageText());
#endif
    return 0;
  }
  // The console stays on beside a trace, which would otherwise take every line from it.
  engine::Log::setConsoleLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  engine::ConsoleLogSink console;
  engine::Log::addSink(&console);
  struct RemoveSink {
    engine::LogSink* sink;
    ~RemoveSink() { engine::Log::removeSink(sink); }
  } removeConsole{&console};

  const GameData data = GameData::locate(options.levelsDir);
  // The renderer's shaders and the interface's fonts are found by the engine through
  // WISP_DATA_DIR: point it at the data found here, so that an installed or copied game
  // draws with its own files and not with whatever lies below the working folder.
  setenv("WISP_DATA_DIR", data.root.c_str(), 1);

  if (options.checkLevels) return checkShippedLevels(data, stdout) ? 0 : 1;
  if (options.play) return playEveryLevel(data, options, stdout) ? 0 : 1;
  if (options.headless) return runHeadless(data, options);
#if WISP_WITH_WINDOW
  return runInWindow(data, host);
#else
  std::fprintf(stderr, "wisp: built without the window (WISP_DESKTOP=OFF); the bot plays headless instead\n");
  return playEveryLevel(data, options, stdout) ? 0 : 1;
#endif
}

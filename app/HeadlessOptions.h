#pragma once
// The command line of the wisp program.
//
//   wisp [--headless] [--levels DIR] [--prefs FILE] [--screen WxH] [--dt S] [--frames N]
//        [--until EVENT[=VALUE][#N]] [--level N] [--seed N] [--script FILE] [--autoplay]
//        [--trace FILE|-] [--trace-state] [--analytics FILE] [--verbose] [--dev] [--guides]
//   wisp --check-levels [--levels DIR]
//   wisp --help
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct HeadlessOptions {
  bool headless = false;
  bool checkLevels = false;
  bool play = false;  // the bot plays every level once and says how it went
  bool help = false;  // print the usage and stop
  bool verbose = false;  // info lines on the console too, not only warnings and errors
  // A development build's behaviour in any build (engine::World::isDevelopmentBuild).
  bool dev = false;
  // The designer guides shown from the start: drawn over the picture, and gathered every
  // frame for tests in a headless run (engine/guides/GuideService.h).
  bool guides = false;
  std::string levelsDir;
  std::string prefsFile;
  float screenWidth = 1080.0f;
  float screenHeight = 2340.0f;
  float dt = 1.0f / 60.0f;
  std::optional<long> frames;
  std::string until;
  std::optional<int> level;
  std::optional<std::uint64_t> seed;
  std::string scriptFile;
  bool autoplay = false;
  std::string traceFile;
  bool traceState = false;
  // Progression events appended to this file as JSON lines; none reported when empty.
  std::string analyticsFile;
  // The file was not asked for but chosen by the program (the desktop's default): one that
  // cannot be written costs a warning, not the run.
  bool analyticsByDefault = false;
};

// Reads the arguments; false with a message naming what is wrong. --help stops the reading
// there, whatever follows.
bool parseOptions(const std::vector<std::string>& args, HeadlessOptions& out, std::string& error);
const char* usageText();

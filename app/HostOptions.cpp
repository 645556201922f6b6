/*
 * Reads the command line of the game on a screen in two passes. The first picks out the options
 * that concern the window and its output, and gathers everything else, in order, for parseOptions.
 * That second pass fills `out.game` and is also where an unknown option is refused.
 */
#include "app/HostOptions.h"

#include <cstdlib>

namespace {

bool parseSize(const std::string& text, float& w, float& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  char* end = nullptr;
  const long width = std::strtol(text.c_str(), &end, 10);
  // The width's digits must end exactly at the x, so "390.5x844" is refused at the point. With a
  // side missing, as in "x844" or "390x", strtol gives 0 and the range check below refuses it.
  if (end != text.c_str() + x) return false;
  const long height = std::strtol(text.c_str() + x + 1, &end, 10);
  if (*end != '\0' || width < 1 || height < 1 || width > 16384 || height > 16384) return false;
  w = static_cast<float>(width);
  h = static_cast<float>(height);
  return true;
}

}  // namespace

bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--screenshot" || a == "--window" || a == "--record") {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      const std::string& value = args[++i];
      if (a == "--screenshot") {
        out.screenshotFile = value;
      } else if (a == "--record") {
        out.record = true;
        out.recordFile = value;
      } else if (!parseSize(value, out.windowWidth, out.windowHeight)) {
        error = "--window wants WIDTHxHEIGHT in pixels (1 to 16384), got '" + value + "'";
        return false;
      }
    } else if (a == "--hidden") {
      out.hidden = true;
    } else if (a == "--frame-stats") {
      out.frameStats = true;
    } else {
      rest.push_back(a);
    }
  }
  if (!parseOptions(rest, out.game, error)) return false;
  // Has to follow parseOptions, which sets frames; a count given with --frames is kept.
  if (!out.screenshotFile.empty() && !out.game.frames) out.game.frames = 1;
  return true;
}

const char* hostUsageText() {
  return "in a window: wisp [--window WxH] [--hidden] [--frames N [--screenshot FILE.png]] [--frame-stats] [--record FILE]\n"
         "                 [--autoplay] [--level N] [--seed N] [--script FILE] [--trace FILE|-] (as --headless)\n";
}

/*
 * Turns the command line's words into a HeadlessOptions, going left to right and stopping at the
 * first mistake with a message in `error`. An option that takes a value moves the loop index past
 * it, so the loop meets option names and not their values. Numbers pass through two strict readers
 * and then a range check for each option. Options given before a mistake are already stored when
 * false comes back, so a caller should use the result after true alone.
 */
#include "app/HeadlessOptions.h"

#include "app/UntilEvent.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The whole text has to be the number: "12" passes, while "12x" leaves `end` on the x and is
// refused. An empty string needs its own test, because strtol would stop at its end and pass it as
// 0. errno is cleared first since strtol sets it on overflow but never resets it.
bool toLong(const std::string& s, long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtol(s.c_str(), &end, 10);
  return errno == 0 && end != nullptr && *end == '\0';
}

// Same rule as toLong, for fractions. The isfinite test is there because strtod also reads words
// such as "inf" and "nan" as numbers.
bool toFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double d = std::strtod(s.c_str(), &end);
  if (errno != 0 || end == nullptr || *end != '\0' || !std::isfinite(d)) return false;
  out = static_cast<float>(d);
  return true;
}

}  // namespace

const char* usageText() {
  return "usage: wisp [--headless] [--levels DIR] [--prefs FILE] [--screen WxH] [--dt S] [--frames N]\n"
         "            [--until EVENT[=VALUE][#N]] [--level N] [--seed N] [--script FILE] [--autoplay]\n"
         "            [--trace FILE|-] [--trace-state] [--analytics FILE] [--verbose] [--dev] [--guides]\n"
         "       wisp --check-levels [--levels DIR]\n"
         "       wisp --play         (plays every level with the bot and prints each result)\n"
         "       wisp --help         (this text)\n"
         "  --until stops at the first raise of the event, at the first with that value, or at the Nth\n"
         "  --verbose shows info lines on the console; warnings and errors show always, and --trace\n"
         "  keeps every line\n"
         "  --analytics appends the progression events (a level started, completed, failed) to FILE\n"
         "  as JSON lines; without it the headless game reports none\n"
         "  --dev turns on what only a development build does (a debug build does it anyway)\n"
         "  --guides shows the designer guides over the level: routes, spots, vision radii, the bed's\n"
         "  trigger, the ghost's start (G shows and hides them in the window)\n";
}

bool parseOptions(const std::vector<std::string>& args, HeadlessOptions& o, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A following word that begins with "--" counts as the next option, so "--prefs --dev" reports
    // a missing value. A single dash passes, which lets "-5" reach the number checks. `a` stays
    // bound to the option's name after `i` moves on, so later messages still name the option.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    // The option's value as a whole number from 0 to `most`; `needs` says what it takes.
    long n = 0;
    auto count = [&](long most, const char* needs, long& out) {
      if (!value(v)) return false;
      if (!toLong(v, out) || out < 0 || out > most) {
        error = a + " needs " + needs + ", not '" + v + "'";
        return false;
      }
      return true;
    };
    // Returns at once, so later arguments go unread, but a mistake before it has already ended the
    // reading.
    if (a == "--help" || a == "-h") {
      o.help = true;
      return true;
    }
    if (a == "--headless") o.headless = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--check-levels") o.checkLevels = true;
    else if (a == "--play") o.play = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--trace-state") o.traceState = true;
    else if (a == "--dev") o.dev = true;
    else if (a == "--guides") o.guides = true;
    else if (a == "--levels") {
      if (!value(o.levelsDir)) return false;
    } else if (a == "--prefs") {
      if (!value(o.prefsFile)) return false;
    } else if (a == "--analytics") {
      if (!value(o.analyticsFile)) return false;
    } else if (a == "--script") {
      if (!value(o.scriptFile)) return false;
    } else if (a == "--until") {
      if (!value(o.until)) return false;
      // Parsed here just to refuse a bad event early; the text itself is what is kept.
      UntilEvent until;
      if (!UntilEvent::parse(o.until, until, error)) return false;
    } else if (a == "--trace") {
      if (i + 1 < args.size() && args[i + 1] == "-") o.traceFile = args[++i];
      else if (!value(o.traceFile)) return false;
    } else if (a == "--screen") {
      if (!value(v)) return false;
      const auto x = v.find('x');
      float w = 0;
      float h = 0;
      // "1080x2340" splits at index 4 into "1080" and "2340". The missing x is tested first, as
      // the substr calls rely on its position; "1080x" fails because toFloat refuses the empty
      // half.
      if (x == std::string::npos || !toFloat(v.substr(0, x), w) || !toFloat(v.substr(x + 1), h) || w < 1 || h < 1 ||
          w > 16384 || h > 16384) {
        error = "--screen needs WIDTHxHEIGHT in pixels, such as 1080x2340, not '" + v + "'";
        return false;
      }
      o.screenWidth = w;
      o.screenHeight = h;
    } else if (a == "--dt") {
      if (!value(v)) return false;
      if (!toFloat(v, o.dt) || o.dt <= 0.0f || o.dt > 1.0f) {
        error = "--dt needs a frame time in seconds above 0 and at most 1, not '" + v + "'";
        return false;
      }
    } else if (a == "--frames") {
      if (!count(std::numeric_limits<long>::max(), "a whole number of 0 or more", n)) return false;
      // Frames is an optional, so an explicit 0 stays distinct from no --frames at all.
      o.frames = n;
    } else if (a == "--level") {
      // The limit is int's maximum, so that the cast below cannot change the value.
      if (!count(std::numeric_limits<int>::max(), "a level index of 0 or more", n)) return false;
      o.level = static_cast<int>(n);
    } else if (a == "--seed") {
      if (!count(std::numeric_limits<long>::max(), "a whole number of 0 or more", n)) return false;
      o.seed = static_cast<std::uint64_t>(n);
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  return true;
}

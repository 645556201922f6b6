/*
 * Reads a level's JSON text into a LevelPlan and its route, collecting faults as it goes. The
 * public functions share readChecked, which parses the text, lets LevelReading walk the document
 * part by part, and runs the layout check only if that walk found nothing wrong. Success is judged
 * by whether the problem list grew, so a part that reports a fault need not pass a failure
 * upwards. The callers' outputs are written only after everything has passed, and only `read` also
 * scatters the decorations.
 */
#include "level/LevelFile.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log/NumberText.h"
#include "level/DecorationScatter.h"
#include "level/JsonFileReader.h"
#include "level/LevelLayoutCheck.h"
#include "level/TextFile.h"

using engine::Json;
using engine::Vec2;

namespace {

constexpr float kSameSpot = 0.2f;  // a buster counts as arrived within 0.1 of a spot

NumberRule angle() { return NumberRule::between(-360.0, 360.0); }
NumberRule seconds() { return NumberRule::notNegative(600.0); }
NumberRule speed() { return NumberRule::positive(100.0); }

// One pass over a level document: each part is read where it is, and whatever is wrong
// is reported without stopping, so that a designer sees every fault at once.
class LevelReading {
public:
  LevelReading(JsonFileReader& in, LevelPlan& level, LevelRoute& route) : in_(in), level_(level), route_(route) {}

  // Each part is read on its own, so a fault in the bed does not hide one in the walls. The order
  // of the calls sets the order of the reports, nothing more.
  void read(const Json& doc) {
    if (!in_.object(doc, "", {"name", "note", "theme", "floor", "ghost", "bed", "walls", "busters", "timings", "decorations",
                              "route"},
                    "a level"))
      return;
    note(doc, "");
    // The further checks run only on a name that was really read, so a missing name is reported
    // once. LevelBuilder names assets "<level>/<constant>", and a name without '/' keeps the two
    // halves apart.
    if (in_.text(doc, "", "name", level_.name, JsonFileReader::kRequired, "the level's name")) {
      if (level_.name.empty()) in_.problem("/name", "the level's name must not be empty");
      else if (level_.name.find('/') != std::string::npos) in_.problem("/name", "the level's name must not contain '/'");
    }
    // LevelBuilder takes an empty theme name as no theme, and leaving the key out is the one
    // accepted way to ask for that; an empty string in the file is a fault.
    if (in_.text(doc, "", "theme", level_.theme, JsonFileReader::kOptional, "the name of a theme") && doc.contains("theme") &&
        level_.theme.empty())
      in_.problem("/theme", "the theme's name must not be empty (leave \"theme\" out for the player's choice)");
    in_.vec2(doc, "", "floor", level_.floorSize, JsonFileReader::kOptional, NumberRule::positive(LevelFile::kLargestFloor));
    if (const Json* g = in_.field(doc, "", "ghost", JsonFileReader::kRequired, "the ghost (its \"start\")")) ghost(*g, "/ghost");
    if (const Json* b = in_.field(doc, "", "bed", JsonFileReader::kRequired, "the bed (its \"position\")")) bed(*b, "/bed");
    if (const Json* w = in_.field(doc, "", "walls", JsonFileReader::kOptional)) walls(*w, "/walls");
    if (const Json* b = in_.field(doc, "", "busters", JsonFileReader::kOptional)) busters(*b, "/busters");
    if (const Json* t = in_.field(doc, "", "timings", JsonFileReader::kOptional)) timings(*t, "/timings");
    if (const Json* d = in_.field(doc, "", "decorations", JsonFileReader::kOptional)) decorations(*d, "/decorations");
    if (const Json* r = in_.field(doc, "", "route", JsonFileReader::kOptional)) route(*r, "/route");
  }

private:
  // The text is thrown away, but reading it still reports a note that is not text.
  void note(const Json& obj, const std::string& where) {
    std::string ignored;
    in_.text(obj, where, "note", ignored, JsonFileReader::kOptional);
  }

  void ghost(const Json& g, const std::string& where) {
    if (!in_.object(g, where, {"start", "speed", "note"}, "the ghost")) return;
    note(g, where);
    in_.vec2(g, where, "start", level_.ghostStart, JsonFileReader::kRequired, NumberRule::any(), "the ghost's start [x, z]");
    in_.number(g, where, "speed", level_.ghostSpeed, speed());
  }

  void bed(const Json& b, const std::string& where) {
    if (!in_.object(b, where, {"position", "yaw", "markers", "note"}, "the bed")) return;
    note(b, where);
    in_.vec2(b, where, "position", level_.bed.position, JsonFileReader::kRequired, NumberRule::any(), "the bed's position [x, z]");
    in_.number(b, where, "yaw", level_.bed.yaw, angle());
    // The markers may be left out as a whole or one by one; those not given keep the plan's own
    // offsets.
    const Json* m = in_.field(b, where, "markers", JsonFileReader::kOptional);
    if (m == nullptr) return;
    const std::string here = JsonFileReader::at(where, "markers");
    if (!in_.object(*m, here, {"body", "ghost", "reaper"}, "the bed's markers")) return;
    in_.vec3(*m, here, "body", level_.bed.body);
    in_.vec3(*m, here, "ghost", level_.bed.ghost);
    in_.vec3(*m, here, "reaper", level_.bed.reaper);
  }

  void walls(const Json& list, const std::string& where) {
    if (!in_.list(list, where, LevelFile::kMostWalls, "walls")) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string here = JsonFileReader::at(where, i);
      const Json& w = list[i];
      WallPlan wall;
      if (!in_.object(w, here, {"center", "size", "yaw", "note"}, "a wall")) continue;
      note(w, here);
      in_.vec2(w, here, "center", wall.center, JsonFileReader::kRequired, NumberRule::any(), "the wall's centre [x, z]");
      in_.vec3(w, here, "size", wall.size, NumberRule::positive(LevelFile::kLargestFloor));
      in_.number(w, here, "yaw", wall.yaw, angle());
      // A wall with a bad centre or size is still added, with defaults in place of what failed.
      // That does no harm, because the reported fault makes readChecked refuse the whole level.
      level_.walls.push_back(wall);
    }
  }

  void busters(const Json& list, const std::string& where) {
    if (!in_.list(list, where, LevelFile::kMostBusters, "busters")) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
      BusterPlan b;
      buster(list[i], JsonFileReader::at(where, i), b);
      // Added even when it was refused, so entry i of the plan stays the buster at /busters/i.
      level_.busters.push_back(b);
    }
  }

  // Settles first which kind of buster this is, since the two kinds accept different keys. With
  // both "patrol" and "stand", or with neither, the kind is unknown and the rest is not read.
  void buster(const Json& b, const std::string& where, BusterPlan& out) {
    if (!in_.object(b, where, {"patrol", "stand", "speed", "facing", "turn", "vision", "timings", "note"}, "a buster")) return;
    note(b, where);
    const bool patrols = b.contains("patrol");
    const bool stands = b.contains("stand");
    if (patrols && stands) {
      in_.problem(where, "a buster either patrols or stands: give \"patrol\" or \"stand\", not both");
      return;
    }
    if (!patrols && !stands) {
      in_.problem(where, "missing: a buster needs \"patrol\" (its spots) or \"stand\" (where it stands)");
      return;
    }
    // Must be set before the timings are read, because busterTimings looks at it to refuse a key
    // meant for patrols.
    out.patrols = patrols;
    if (patrols) {
      spots(b.at("patrol"), JsonFileReader::at(where, "patrol"), out.spots);
      in_.number(b, where, "speed", out.speed, speed());
      // These keys are in the list given to `object` because standing busters use them, so that
      // check lets them through and they have to be refused here.
      for (const char* key : {"facing", "turn"})
        if (b.contains(key))
          in_.problem(JsonFileReader::at(where, key), std::string("\"") + key +
                                                          "\" is for standing busters; a patrolling buster faces the spot it walks to");
    } else {
      in_.vec2(b, where, "stand", out.position, JsonFileReader::kRequired);
      in_.number(b, where, "facing", out.facing, angle());
      if (const Json* t = in_.field(b, where, "turn", JsonFileReader::kOptional)) turn(*t, JsonFileReader::at(where, "turn"), out);
      if (b.contains("speed")) in_.problem(JsonFileReader::at(where, "speed"), "\"speed\" is for patrolling busters; a standing buster does not walk");
    }
    if (const Json* t = in_.field(b, where, "timings", JsonFileReader::kOptional))
      busterTimings(*t, JsonFileReader::at(where, "timings"), out);
    if (const Json* v = in_.field(b, where, "vision", JsonFileReader::kOptional)) {
      const std::string here = JsonFileReader::at(where, "vision");
      if (in_.object(*v, here, {"radius", "angle"}, "the buster's vision")) {
        in_.number(*v, here, "radius", out.vision.radius, NumberRule::positive(LevelFile::kLargestFloor));
        in_.number(*v, here, "angle", out.vision.angle, NumberRule::positive(360.0));
      }
    }
  }

  // Fills `out` only with the entries that could be read. A list with fewer than two entries is
  // refused before any is looked at.
  void spots(const Json& list, const std::string& where, std::vector<Vec2>& out) {
    if (!in_.list(list, where, LevelFile::kMostSpots, "spots [x, z]")) return;
    if (list.size() < 2) {
      in_.problem(where, "a patrol needs at least two spots, found " + std::to_string(list.size()));
      return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      Vec2 spot{0.0f};
      const std::string here = JsonFileReader::at(where, i);
      if (!in_.vec2(list[i], here, spot)) continue;
      // Compares with the last spot kept, not with every earlier one. After (0, 0), the spot (0.1,
      // 0) is only 0.1 away and is reported, while (0, 0), (5, 0), (0, 0) passes because each step
      // is 5 long.
      if (!out.empty() && glm::distance(spot, out.back()) < kSameSpot)
        in_.problem(here, "is where the spot before it is; a patrol walks between different spots");
      out.push_back(spot);
    }
  }

  void turn(const Json& t, const std::string& where, BusterPlan& out) {
    if (!in_.object(t, where, {"every", "by", "duration"}, "the buster's turns")) return;
    in_.number(t, where, "every", out.turnEvery, seconds());
    in_.number(t, where, "by", out.turnBy, angle());
    in_.number(t, where, "duration", out.turnDuration, seconds());
  }

  // A buster's own timings, over the level's.
  void busterTimings(const Json& t, const std::string& where, BusterPlan& out) {
    if (!in_.object(t, where, {"catchDelay", "lookAtSpotDuration"}, "the buster's timings")) return;
    // Sets the optional only when the key is there and its value was read. So "catchDelay": 0 is a
    // real delay of zero, while a missing key leaves the optional empty for the level's timing to
    // apply.
    const auto own = [&](const char* key, std::optional<float>& value) {
      float read = 0.0f;
      if (t.contains(key) && in_.number(t, where, key, read, seconds())) value = read;
    };
    own("catchDelay", out.catchDelay);
    own("lookAtSpotDuration", out.lookAtSpotDuration);
    // Only this key depends on the kind of buster; "catchDelay" is accepted for both.
    if (!out.patrols && t.contains("lookAtSpotDuration"))
      in_.problem(JsonFileReader::at(where, "lookAtSpotDuration"),
                  "\"lookAtSpotDuration\" is for patrolling busters; a standing buster turns in \"turn.duration\"");
  }

  void timings(const Json& t, const std::string& where) {
    if (!in_.object(t, where, {"catchDelay", "lookAtSpotDuration"}, "the level's timings")) return;
    in_.number(t, where, "catchDelay", level_.catchDelay, seconds());
    in_.number(t, where, "lookAtSpotDuration", level_.lookAtSpotDuration, seconds());
  }

  void decorations(const Json& d, const std::string& where) {
    if (!in_.object(d, where, {"radius", "count", "note"}, "the level's decorations")) return;
    note(d, where);
    in_.number(d, where, "radius", level_.decorationRadius,
               NumberRule::between(LevelFile::kSmallestDecorationRadius, LevelFile::kLargestDecorationRadius));
    // The reader gives floats, so the count passes through one. With no "count" key the call below
    // says false and the plan's default stays.
    float count = static_cast<float>(level_.decorationCount);
    if (!in_.number(d, where, "count", count, NumberRule::between(0.0, LevelFile::kMostDecorations))) return;
    // 12.5 differs from its floor 12 and is reported; 12 equals its floor and goes on. The range
    // was checked just before, so the cast to int cannot overflow.
    if (count != std::floor(count)) {
      in_.problem(JsonFileReader::at(where, "count"), "the number of decorations must be a whole number, was " +
                                                          engine::numberText(count));
      return;
    }
    level_.decorationCount = static_cast<int>(count);
  }

  // Steps keep the order of the list: [[1, 2], {"wait": 3}] becomes a walk to (1, 2) and then a
  // wait of 3 seconds. A step that cannot be read is left out, and its reported fault refuses the
  // level.
  void route(const Json& list, const std::string& where) {
    if (!in_.list(list, where, LevelFile::kMostRouteSteps, "route steps ([x, z] or {\"wait\": seconds})")) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string here = JsonFileReader::at(where, i);
      RouteStep step;
      // An object can only be a wait; whatever else stands here is read as a point, so a wrong
      // entry such as a string is reported by vec2.
      if (list[i].is_object()) {
        if (!in_.object(list[i], here, {"wait"}, "a wait")) continue;
        step.isWait = true;
        const Json* s = in_.field(list[i], here, "wait", JsonFileReader::kRequired, "the seconds to wait");
        if (s == nullptr || !in_.number(*s, JsonFileReader::at(here, "wait"), step.seconds, seconds())) continue;
      } else if (!in_.vec2(list[i], here, step.to)) {
        continue;
      }
      route_.push_back(step);
    }
  }

  JsonFileReader& in_;
  LevelPlan& level_;
  LevelRoute& route_;
};

}  // namespace

namespace {

// The file read and checked into `level` and `steps`, without its decorations.
bool readChecked(std::string_view text, const std::string& fileName, LevelPlan& level, LevelRoute& steps,
                 std::vector<engine::LoadProblem>& problems) {
  JsonFileReader in(fileName, problems);
  // The list may already hold problems from other files, so only growth counts: entering with 3
  // and leaving with 3 is a success.
  const std::size_t before = in.problemCount();
  Json doc;
  if (!in.parse(text, doc)) return false;
  level.file = fileName;
  LevelReading(in, level, steps).read(doc);
  // Placement is only judged on data that read cleanly: a missing wall would make a
  // blocked way look open.
  if (in.problemCount() == before) LevelLayoutCheck::check(level, steps, in);
  // Counted afresh, because the layout check reports through the same reader and may have added
  // problems since.
  return in.problemCount() == before;
}

}  // namespace

// Works on local copies, so on failure `out` and `route` stay as they were.
bool LevelFile::read(std::string_view text, const std::string& fileName, LevelPlan& out, std::vector<engine::LoadProblem>& problems,
                     LevelRoute* route) {
  LevelPlan level;
  LevelRoute steps;
  if (!readChecked(text, fileName, level, steps, problems)) return false;
  // The scatter takes the route as well as the plan, so it can run only once both have been read
  // and checked.
  level.decorations = DecorationScatter::place(level, steps);
  // Copied and not moved, because the steps may still be handed to the caller below.
  level.route = steps;
  out = std::move(level);
  if (route != nullptr) *route = std::move(steps);
  return true;
}

// Leaves the decorations out for LevelDecorationPlacer to place later. The route is read straight
// into the plan, since placeOnce scatters from `plan->route` and has no other source for it.
bool LevelFile::readUnplaced(std::string_view text, const std::string& fileName, LevelPlan& out,
                             std::vector<engine::LoadProblem>& problems) {
  LevelPlan level;
  if (!readChecked(text, fileName, level, level.route, problems)) return false;
  out = std::move(level);
  return true;
}

// Gives the same verdict as `read` but drops what was read, and spends no time on the scatter.
bool LevelFile::check(std::string_view text, const std::string& fileName, std::vector<engine::LoadProblem>& problems) {
  LevelPlan level;
  LevelRoute steps;
  return readChecked(text, fileName, level, steps, problems);
}

// The path also serves as the file name in each problem and in the plan. A file that cannot be
// read gives one problem with an empty place, as there is no document to point into.
bool LevelFile::readFile(const std::string& path, LevelPlan& out, std::vector<engine::LoadProblem>& problems, LevelRoute* route) {
  std::string text;
  std::string why;
  if (!TextFile::read(path, kLargestFile, text, why)) {
    problems.push_back({path, "", why});
    return false;
  }
  return read(text, path, out, problems, route);
}

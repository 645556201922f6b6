/*
 * Turns a JSON layout into plain values that the rest of the guard scene reads. loadLayout opens
 * and parses the file, then hands the document to parseLayout, which fills a layout of its own and
 * moves it to the caller only once everything has been read and checked. A failure therefore
 * leaves the caller's layout untouched and puts the reason in the error string. Guards keep the
 * order of the file, and that order matters, since a guard's index decides the frames it checks
 * in.
 */
#pragma once
// One layout of the guard scene: the boxes, the guards and the scene's constants, as the
// layout files hold them (guard-scene-layout/1). Coordinates are kept in double: every one
// in the files is a multiple of 1/1024, so a float holds it exactly too.
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace guard_scene {

struct Point {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// The size is the full extent along each axis; users halve it. The yaw turns the box about y.
struct BoxPlan {
  Point center;
  Point size;
  double yawDegrees = 0.0;
};

// One struct for both kinds: a patrol is posed from spots and speed, its start being replaced by
// spots[0], while a standing guard uses start and the three fields after speed.
struct GuardPlan {
  bool patrol = false;
  Point start;
  std::array<Point, 3> spots{};  // patrols: walked 0, 1, 2, 1, 0, ...
  double speed = 2.5;
  double yawDegrees = 0.0;       // standing: looks along (-sin a, 0, -cos a)
  double stepDegrees = 0.0;
  // Seconds, rounded to whole frames by GuardPath: 2.0 at 60 Hz is 120 frames. A period of 0
  // frames means the guard does not turn.
  double turnPeriod = 2.0;
};

// parseLayout overwrites all of these defaults, so they hold only for a layout made in code.
struct GuardLayout {
  std::vector<BoxPlan> boxes;
  std::vector<GuardPlan> guards;
  double floorMin[2] = {-50.0, -50.0};
  double floorMax[2] = {50.0, 50.0};
  double floorTop = 0.0;
  int tickHz = 60;
  int warmupFrames = 60;
  int measuredFrames = 3600;
  // Also the height of the player's centre; a guard's own height comes from its start or spots.
  double eyeHeight = 1.0;
  double viewRadius = 12.0;
  double halfConeDegrees = 35.0;
  // Used as a divisor, so it must be above 0; 12 frames at 60 Hz is a check every 0.2 s.
  int checkPeriodFrames = 12;
  double playerRadius = 0.5;
  double playerPathRadius = 30.0;
  double playerAngularSpeed = 0.1;  // radians a second
  int obstacleLayer = 1;
  int playerLayer = 2;
  int groundLayer = 3;
};

namespace detail {
// A short array or a non-number throws, which parseLayout turns into its error.
inline Point pointOf(const nlohmann::json& v) { return {v.at(0).get<double>(), v.at(1).get<double>(), v.at(2).get<double>()}; }
}  // namespace detail

// Reads a layout; false with `error` naming what was wrong.
inline bool parseLayout(const nlohmann::json& doc, GuardLayout& out, std::string& error) {
  try {
    if (doc.value("format", std::string()) != "guard-scene-layout/1") {
      error = "not a guard-scene-layout/1 document";
      return false;
    }
    GuardLayout l;
    const auto& floor = doc.at("floor");
    for (std::size_t i = 0; i < 2; ++i) {
      l.floorMin[i] = floor.at("min").at(i).get<double>();
      l.floorMax[i] = floor.at("max").at(i).get<double>();
    }
    l.floorTop = floor.at("top_y").get<double>();
    const auto& k = doc.at("constants");
    l.tickHz = k.at("tick_hz").get<int>();
    l.warmupFrames = k.at("warmup_frames").get<int>();
    l.measuredFrames = k.at("measured_frames").get<int>();
    l.eyeHeight = k.at("eye_height").get<double>();
    l.viewRadius = k.at("view_radius").get<double>();
    l.halfConeDegrees = k.at("half_cone_deg").get<double>();
    l.checkPeriodFrames = k.at("check_period_frames").get<int>();
    l.obstacleLayer = k.at("layers").at("obstacle").get<int>();
    l.playerLayer = k.at("layers").at("player").get<int>();
    l.groundLayer = k.at("layers").at("ground").get<int>();
    const auto& player = doc.at("player");
    l.playerRadius = player.at("collider").at("radius").get<double>();
    l.playerPathRadius = player.at("path").at("radius").get<double>();
    // The file gives the speed along the circle, so the radius must be read first: 3 units a
    // second on a radius of 30 is 0.1 radians a second.
    l.playerAngularSpeed = player.at("path").at("speed").get<double>() / l.playerPathRadius;
    for (const auto& b : doc.at("boxes"))
      l.boxes.push_back({detail::pointOf(b.at("center")), detail::pointOf(b.at("size")), b.at("yaw_deg").get<double>()});
    for (const auto& g : doc.at("guards")) {
      GuardPlan s;
      s.start = detail::pointOf(g.at("start"));
      const std::string kind = g.at("kind").get<std::string>();
      if (kind == "patrol") {
        s.patrol = true;
        for (std::size_t i = 0; i < 3; ++i) s.spots[i] = detail::pointOf(g.at("spots").at(i));
        s.speed = g.at("speed").get<double>();
      } else if (kind == "stand") {
        s.yawDegrees = g.at("yaw_deg").get<double>();
        s.stepDegrees = g.at("rotation_step_deg").get<double>();
        // The one guard field that may be left out; the at() reads throw when their key is
        // missing.
        s.turnPeriod = g.value("turn_period_s", 2.0);
      } else {
        error = "guard of unknown kind \"" + kind + "\"";
        return false;
      }
      l.guards.push_back(s);
    }
    // The tick rate and check period are divided by later, so zero is refused for them, while zero
    // frames are allowed.
    if (l.tickHz <= 0 || l.checkPeriodFrames <= 0 || l.measuredFrames < 0 || l.warmupFrames < 0) {
      error = "constants out of range";
      return false;
    }
    out = std::move(l);
    return true;
  } catch (const nlohmann::json::exception& e) {
    error = std::string("malformed layout: ") + e.what();
    return false;
  }
}

inline bool loadLayout(const std::string& path, GuardLayout& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, tested below.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    error = path + " is not JSON";
    return false;
  }
  if (!parseLayout(doc, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace guard_scene

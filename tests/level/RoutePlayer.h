#pragma once
// Plays a level headless along a designer's route, through the real joystick: a walk
// holds the finger down and drags it toward the next point at full deflection, a wait
// lifts the finger. Once the ghost is at the bed, a slow player's fight follows (a few
// seconds of nothing, then the taps), during which no buster may see the ghost either.
// The play is won when the level is won without the ghost ever being seen.
//
// With WISP_ROUTE_TRACE set, the play prints the ghost and the busters every 0.2 s, to
// show a designer where a route goes wrong.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gameplay/GhostBuster.h"
#include "level/LevelRoute.h"
#include "support/GameFixture.h"

namespace testing_support {

struct RoutePlay {
  bool won = false;
  std::string story;  // how the play ended, for a failure message
};

// Seconds a slow player takes to start tapping once the reaper is there.
constexpr float kSlowFightPause = 4.0f;

inline RoutePlay playRoute(const LevelPlan& level, const LevelRoute& route, float startDelay = 0.0f) {
  RoutePlay result;
  GameFixture g({{level, false}});
  if (!g.built) {
    result.story = "the game did not build: " + g.problems.front().text();
    return result;
  }
  if (g.framesUntil("gameplayStart") < 0) {
    result.story = "the gameplay never started";
    return result;
  }
  if (std::getenv("WISP_ROUTE_TRACE") != nullptr) std::printf("gameplay starts at %.2f s\n", g.world.time().time());
  engine::SceneObject& ghost = g.find("Ghost");
  const engine::Vec2 base{540.0f, 400.0f};
  bool held = false;
  bool atBed = false;  // from then on only a sighting ends the play early
  const auto ended = [&] { return g.trace.count("ghostFounded") > 0 || (!atBed && g.trace.count("reaperSpawn") > 0); };
  const auto ghostAt = [&] {
    const engine::Vec3 p = ghost.transform().position();
    return engine::Vec2(p.x, p.z);
  };
  const bool tracing = std::getenv("WISP_ROUTE_TRACE") != nullptr;
  const auto frame = [&] {
    g.world.frame();
    if (!tracing || g.world.time().frameCount() % 12 != 0) return;
    std::printf("%6.2f ghost (%5.2f, %5.2f)", g.world.time().time(), static_cast<double>(ghostAt().x), static_cast<double>(ghostAt().y));
    for (std::size_t b = 0; b < level.busters.size(); ++b) {
      const engine::Transform& t = g.find("Buster" + std::to_string(b)).transform();
      std::printf(" | B%zu (%5.2f, %5.2f) yaw %5.1f", b, static_cast<double>(t.position().x), static_cast<double>(t.position().z),
                  static_cast<double>(t.eulerAngles().y));
    }
    std::printf("\n");
  };
  const auto standStill = [&](float seconds) {
    if (held) g.input.release(base);
    held = false;
    for (int f = 0; f < static_cast<int>(seconds * 60.0f + 0.5f) && !ended(); ++f) frame();
  };
  standStill(startDelay);
  for (std::size_t i = 0; i < route.size() && !ended(); ++i) {
    const RouteStep& step = route[i];
    if (step.isWait) {
      standStill(step.seconds);
      continue;
    }
    if (!held) {
      g.input.press(base);
      frame();
      held = true;
    }
    for (int f = 0; f < 60 * 60 && !ended(); ++f) {
      const engine::Vec2 to = step.to - ghostAt();
      if (glm::length(to) < 0.06f) break;
      g.input.move(base + glm::normalize(to) * 100.0f);
      frame();
    }
  }
  const double t = g.world.time().time();
  char where[160];
  std::snprintf(where, sizeof where, " at %.2f s of game time, the ghost at (%.2f, %.2f)", t, static_cast<double>(ghostAt().x),
                static_cast<double>(ghostAt().y));
  if (g.trace.count("ghostFounded") > 0) {
    result.story = std::string("seen") + where;
    for (int b = 0; b < static_cast<int>(level.busters.size()); ++b)
      if (g.find("Buster" + std::to_string(b)).getComponent<GhostBuster>()->hasShot()) result.story += " by buster " + std::to_string(b);
    return result;
  }
  if (g.trace.count("reaperSpawn") == 0) {
    result.story = std::string("the route ended short of the bed") + where;
    return result;
  }
  atBed = true;
  standStill(kSlowFightPause);
  for (int tap = 0; tap < 16 && g.trace.count("ghostFounded") == 0; ++tap) g.tap();
  g.framesUntil("levelWon", 200);
  if (g.trace.count("ghostFounded") > 0) {
    result.story = std::string("seen during the fight at the bed; it reached the bed") + where;
  } else if (g.trace.count("levelWon") == 0) {
    result.story = std::string("reached the bed but the level was not won; it reached the bed") + where;
  } else {
    result.won = true;
    result.story = std::string("won; it reached the bed") + where;
  }
  return result;
}

}  // namespace testing_support

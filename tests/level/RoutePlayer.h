#pragma once
// Plays a level headless along a designer's route, through the real joystick, as the level
// editor walks it (bot/RouteWalker.h): won when the level is won without the ghost ever
// being seen, also through a slow player's fight at the bed.
//
// With WISP_ROUTE_TRACE set, the play prints the ghost and the busters every 0.2 s, to
// show a designer where a route goes wrong.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bot/RouteWalker.h"
#include "level/LevelRoute.h"
#include "support/GameFixture.h"

namespace testing_support {

using RoutePlay = RouteWalk;

inline RoutePlay playRoute(const LevelPlan& level, const LevelRoute& route, float startDelay = 0.0f) {
  GameFixture g({{level, false}});
  if (!g.built) return {false, "the game did not build: " + g.problems.front().text()};
  const bool tracing = std::getenv("WISP_ROUTE_TRACE") != nullptr;
  bool started = false;
  const auto frame = [&] {
    g.world.frame();
    if (!tracing) return;
    if (!started && g.trace.count("gameplayStart") > 0) {
      started = true;
      std::printf("gameplay starts at %.2f s\n", g.world.time().time());
    }
    if (!started || g.world.time().frameCount() % 12 != 0) return;
    const engine::Vec3 ghost = g.find("Ghost").transform().position();
    std::printf("%6.2f ghost (%5.2f, %5.2f)", g.world.time().time(), static_cast<double>(ghost.x), static_cast<double>(ghost.z));
    for (std::size_t b = 0; b < level.busters.size(); ++b) {
      const engine::Transform& t = g.find("Buster" + std::to_string(b)).transform();
      std::printf(" | B%zu (%5.2f, %5.2f) yaw %5.1f", b, static_cast<double>(t.position().x), static_cast<double>(t.position().z),
                  static_cast<double>(t.eulerAngles().y));
    }
    std::printf("\n");
  };
  return RouteWalker::walk(g.world, g.assets, g.input, route, startDelay, frame,
                           [&](const char* name) { return g.trace.count(name); });
}

}  // namespace testing_support

/*
 * Drives the game through scripted touches and reports how the play ended. The phases follow in
 * order: wait for the gameplay to start, find the ghost in the current level, walk the route, then
 * pause and tap at the bed. Progress is read from event counts and the ghost's position, while
 * time passes by calling the frame function, so each loop has a limit on its frames.
 */
#include "bot/RouteWalker.h"

#include <cstdio>
#include <vector>

#include "engine/core/SceneObject.h"
#include "gameplay/GhostBuster.h"
#include "gameplay/GhostDisplacement.h"
#include "shared/SharedObject.h"

RouteWalk RouteWalker::walk(engine::World& world, engine::AssetStore& assets, engine::ScriptedInput& input,
                            const LevelRoute& route, float startDelay, const Frame& frame, const Raised& raised) {
  RouteWalk result;
  // Compared with a count taken first, so that a start raised earlier is not mistaken for this
  // one.
  const std::size_t startsBefore = raised("gameplayStart");
  for (int f = 0; f < 2000 && raised("gameplayStart") == startsBefore; ++f) frame();
  if (raised("gameplayStart") == startsBefore) {
    result.story = "the gameplay never started";
    return result;
  }
  const auto* current = assets.find<SharedObject>("currentLevelObject");
  engine::SceneObject* level = current != nullptr ? current->get().get() : nullptr;
  GhostDisplacement* ghost = level != nullptr ? level->getComponentInChildren<GhostDisplacement>(true) : nullptr;
  if (ghost == nullptr) {
    result.story = "the level has no ghost";
    return result;
  }
  const engine::Vec2 base{540.0f, 400.0f};
  bool held = false;
  bool atBed = false;  // from then on only a sighting ends the play early
  // Tests the total, so a sighting counted before the walk ends it as well.
  const auto ended = [&] { return raised("ghostFounded") > 0 || (!atBed && raised("reaperSpawn") > 0); };
  const auto ghostAt = [&] {
    const engine::Vec3 p = ghost->transform().position();
    return engine::Vec2(p.x, p.z);
  };
  const auto standStill = [&](float seconds) {
    if (held) input.release(base);
    held = false;
    // Seconds become frames at 60 a second, rounded to the nearest: 0.5 s is 30 frames. Lifting
    // the finger first is what makes the ghost stop steering.
    for (int f = 0; f < static_cast<int>(seconds * 60.0f + 0.5f) && !ended(); ++f) frame();
  };
  standStill(startDelay);
  for (std::size_t i = 0; i < route.size() && !ended(); ++i) {
    const RouteStep& step = route[i];
    if (step.isWait) {
      standStill(step.seconds);
      continue;
    }
    // Walks that follow one another share one press; after a wait the finger goes down anew and
    // gets a frame before it moves.
    if (!held) {
      input.press(base);
      frame();
      held = true;
    }
    // At most 3600 frames, a minute at 60 a second, go into one point; after that the next step is
    // tried from wherever the ghost is.
    for (int f = 0; f < 60 * 60 && !ended(); ++f) {
      const engine::Vec2 to = step.to - ghostAt();
      // Leaving here also keeps a zero vector out of normalize below.
      if (glm::length(to) < 0.06f) break;
      input.move(base + glm::normalize(to) * 100.0f);
      frame();
    }
  }
  const double t = world.time().time();
  // Written before the fight, so the later stories still tell when and where the ghost arrived.
  char where[160];
  std::snprintf(where, sizeof where, " at %.2f s of game time, the ghost at (%.2f, %.2f)", t, static_cast<double>(ghostAt().x),
                static_cast<double>(ghostAt().y));
  // Asked before the arrival, so a play that was both seen and at the bed counts as seen.
  if (raised("ghostFounded") > 0) {
    result.story = std::string("seen") + where;
    const std::vector<GhostBuster*> busters = level->getComponentsInChildren<GhostBuster>(true);
    for (std::size_t b = 0; b < busters.size(); ++b)
      if (busters[b]->hasShot()) result.story += " by buster " + std::to_string(b);
    return result;
  }
  if (raised("reaperSpawn") == 0) {
    result.story = std::string("the route ended short of the bed") + where;
    return result;
  }
  // Must be set before the pause: the reaper's event has been raised by now, and ended() would
  // otherwise cut the pause to no frames.
  atBed = true;
  standStill(kSlowFightPause);
  const engine::Vec2 tapAt{540.0f, 1500.0f};
  // Press and release each get a frame, so 16 taps take at most 32 frames.
  for (int tap = 0; tap < 16 && raised("ghostFounded") == 0; ++tap) {
    input.press(tapAt);
    frame();
    input.release(tapAt);
    frame();
  }
  const std::size_t wonBefore = raised("levelWon");
  for (int f = 0; f < 200 && raised("levelWon") == wonBefore; ++f) frame();
  // A sighting outweighs a win raised in the same fight.
  if (raised("ghostFounded") > 0) {
    result.story = std::string("seen during the fight at the bed; it reached the bed") + where;
  } else if (raised("levelWon") == 0) {
    result.story = std::string("reached the bed but the level was not won; it reached the bed") + where;
  } else {
    result.won = true;
    result.story = std::string("won; it reached the bed") + where;
  }
  return result;
}

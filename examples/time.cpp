// Frame time: the world fills engine::Time at the start of every frame. A fixed-step clock
// makes every run the same; the time scale slows or pauses the game but not real time.
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

int main() {
  // --- Initialise ------------------------------------------------------------------------
  // Tests and headless runs use a FixedStepClock (the default); the apps a RealClock.
  engine::World world(std::make_unique<engine::FixedStepClock>(1.0f / 50.0f));
  engine::Time& time = world.time();

  // --- Update ----------------------------------------------------------------------------
  world.frames(50);          // one second of game time
  time.setTimeScale(0.0f);   // paused: game time stands still, real time goes on
  world.frames(50);
  const double pausedAt = time.time();
  time.setTimeScale(0.5f);   // slow motion
  world.frames(50);

  // --- Show what happened ----------------------------------------------------------------
  std::printf("frame %llu: game time %.2f s (paused at %.2f s), real time %.2f s, last step %.3f s\n",
              static_cast<unsigned long long>(time.frameCount()), time.time(), pausedAt,
              time.unscaledTime(), time.deltaTime());
  const bool right = time.frameCount() == 150 && std::abs(pausedAt - 1.0) < 1e-3 &&
                     std::abs(time.time() - 1.5) < 1e-3 && std::abs(time.unscaledTime() - 3.0) < 1e-3;

  // --- Shut down -------------------------------------------------------------------------
  world.quit();
  return right ? 0 : 1;
}

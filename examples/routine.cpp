// Frame routines: a component starts a coroutine that waits across frames. The engine
// resumes it once a frame, after the per-frame callbacks, and stops it with its object.
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

// Counts down a fuse, then goes off; waits in scaled game time.
class Bomb final : public engine::Component {
  ENGINE_COMPONENT(Bomb, engine::Component)

public:
  int ticks = 0;
  bool exploded = false;

  void Light(float seconds) { fuse_ = startRoutine(Fuse(seconds)); }
  void Defuse() { stopRoutine(fuse_); }

private:
  engine::Routine Fuse(float seconds) {
    ++ticks;                                    // the first step runs inside startRoutine
    co_await engine::wait::seconds(seconds);
    ++ticks;
    co_await engine::wait::nextFrame();
    exploded = true;
  }

  engine::RoutineHandle fuse_;
};

int main() {
  // --- Initialise ------------------------------------------------------------------------
  engine::World world;  // fixed step of 1/60 s
  auto& live = world.createObject("Live").addComponent<Bomb>();
  auto& dud = world.createObject("Dud").addComponent<Bomb>();
  world.frame();
  live.Light(0.5f);
  dud.Light(0.5f);

  // --- Update ----------------------------------------------------------------------------
  world.frames(10);
  dud.Defuse();  // a stopped routine never resumes
  world.frames(30);  // half a second and a frame later the live one goes off

  // --- Show what happened ----------------------------------------------------------------
  std::printf("live: %d ticks, %s; dud: %d ticks, %s\n", live.ticks, live.exploded ? "exploded" : "quiet",
              dud.ticks, dud.exploded ? "exploded" : "quiet");
  if (!live.exploded || live.ticks != 2 || dud.exploded || dud.ticks != 1) return 1;

  // --- Shut down -------------------------------------------------------------------------
  // Routines stop when their object is destroyed; nothing is left to clean up by hand.
  world.quit();
  return 0;
}

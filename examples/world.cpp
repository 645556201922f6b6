// The world and its objects: make a scene object, give it a component of your own, run a
// few frames, and destroy it. A reference to a destroyed object reads as empty instead of
// dangling.
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

// A component moves its object one unit a second along its forward axis.
class Walker final : public engine::Component {
  ENGINE_COMPONENT(Walker, engine::Component)

public:
  float speed = 1.0f;
  int frames = 0;

  void onFrame() override {
    transform().translate({0.0f, 0.0f, speed * world().time().deltaTime()});
    ++frames;
  }
};

int main() {
  // --- Initialise ------------------------------------------------------------------------
  // The default clock is a fixed step of 1/60 s, so every run is the same run.
  engine::World world;
  engine::SceneObject& ghost = world.createObject("Ghost");
  ghost.transform().setEulerAngles({0.0f, 90.0f, 0.0f});  // forward is now +x
  Walker& walker = ghost.addComponent<Walker>();
  engine::Ref<engine::SceneObject> ghostRef(ghost);

  // --- Update ----------------------------------------------------------------------------
  world.frames(60);  // one second

  // --- Show what happened ----------------------------------------------------------------
  const engine::Vec3 p = ghost.transform().position();
  std::printf("after %d frames the ghost has walked to x = %.2f\n", walker.frames, p.x);
  if (walker.frames != 60 || p.x < 0.99f || p.x > 1.01f) return 1;

  // --- Shut down -------------------------------------------------------------------------
  // Destruction takes effect at the end of the frame; the reference then reads as empty.
  world.destroy(ghost);
  if (!ghostRef) return 1;
  world.frame();
  std::printf("after destroy the reference is %s\n", ghostRef ? "still set" : "empty");
  if (ghostRef) return 1;
  world.quit();
  return 0;
}

// Physics: colliders on scene objects, rigid bodies that the physics moves, trigger
// volumes that report who entered, and the queries the game asks (what is near, what does
// a ray hit first).
#include <cstdio>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

// Sits on the bed's object and hears whoever enters its trigger.
class Bed final : public engine::Component {
  ENGINE_COMPONENT(Bed, engine::Component)

public:
  int entered = 0;
  void onTriggerContact(engine::Collider& other) override {
    if (other.object().name() == "Ghost") ++entered;
  }
};

int main() {
  // --- Initialise ------------------------------------------------------------------------
  constexpr int kGhostLayer = 6;
  engine::World world;
  auto& ghost = world.createObject("Ghost");
  ghost.setLayer(kGhostLayer);
  ghost.addComponent<engine::SphereCollider>().radius = 0.5f;
  ghost.addComponent<engine::RigidBody>().velocity = {2.0f, 0.0f, 0.0f};  // units a second
  auto& bed = world.createObject("Bed");
  bed.transform().setPosition({2.5f, 0.0f, 0.0f});
  bed.addComponent<engine::BoxCollider>().isTrigger = true;
  auto& hearing = bed.addComponent<Bed>();
  auto& wall = world.createObject("Wall");
  wall.transform().setPosition({0.0f, 0.0f, 2.0f});
  wall.addComponent<engine::BoxCollider>().size = {4.0f, 2.0f, 0.2f};
  auto& physics = world.service<engine::Physics>();

  // --- Update ----------------------------------------------------------------------------
  world.frames(60);  // one second: the ghost glides two units, into the bed

  // --- Show what happened ----------------------------------------------------------------
  const engine::Vec3 at = ghost.transform().position();
  const auto near = physics.overlapSphere(at, 1.0f, engine::LayerMask::of(kGhostLayer));
  engine::RaycastHit hit;
  const bool seen = physics.raycast({at.x, 0.0f, 5.0f}, {0.0f, 0.0f, -1.0f}, hit, 10.0f);  // triggers ignored
  std::printf("ghost at x=%.2f, entered the bed %d time(s); %zu collider(s) on its layer nearby; "
              "a ray from behind the wall hits %s at z=%.2f\n",
              at.x, hearing.entered, near.size(), seen ? hit.collider->object().name().c_str() : "nothing",
              hit.point.z);
  if (at.x < 1.9f || hearing.entered != 1 || near.size() != 1) return 1;
  if (!seen || &hit.collider->object() != &wall || hit.point.z > 2.11f) return 1;

  // --- Shut down -------------------------------------------------------------------------
  world.quit();
  return 0;
}

#pragma once
// A running world with helpers to place colliders and bodies, and to run physics steps.
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/log/LogCapture.h"
#include "engine/physics/Physics.h"

namespace physics_test {

using namespace engine;

// Counts physics steps, so that tests can run exactly as many as they mean to.
class StepCounter final : public Component {
  ENGINE_COMPONENT(StepCounter, Component)

public:
  int steps = 0;
  void onPhysicsStep() override { ++steps; }
};

struct PhysicsScene {
  World world;
  Physics& physics = world.service<Physics>();
  StepCounter& counter = world.createObject("StepCounter").addComponent<StepCounter>();

  PhysicsScene() { world.frame(); }  // the scene runs: components take part as they are added

  SceneObject& object(const std::string& name, const Vec3& position = Vec3(0.0f), const Vec3& euler = Vec3(0.0f),
                      const Vec3& scale = Vec3(1.0f), int layer = 0) {
    SceneObject& o = world.createObject(name);
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    o.transform().setLocalScale(scale);
    o.setLayer(layer);
    return o;
  }
  BoxCollider& box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1.0f), int layer = 0) {
    auto& c = object(name, position, Vec3(0.0f), Vec3(1.0f), layer).addComponent<BoxCollider>();
    c.size = size;
    return c;
  }
  SphereCollider& sphere(const std::string& name, const Vec3& position, float radius = 0.5f, int layer = 0) {
    auto& c = object(name, position, Vec3(0.0f), Vec3(1.0f), layer).addComponent<SphereCollider>();
    c.radius = radius;
    return c;
  }
  // A ball with a rigid body, as the ghost is made.
  RigidBody& body(const std::string& name, const Vec3& position, float radius = 0.5f, int layer = 0) {
    SphereCollider& c = sphere(name, position, radius, layer);
    return c.object().addComponent<RigidBody>();
  }

  // Runs frames until `count` more physics steps have run.
  void steps(int count) {
    const int target = counter.steps + count;
    while (counter.steps < target) world.frame();
  }
  // Enough frames for colliders that keep still to go back to rest.
  void settle() { steps(ColliderSet::kRestAfter + 2); }
};

// One way of changing a crate that stands at rest at the origin, and where a query that
// sees the change finds it.
struct ColliderChange {
  const char* what;
  std::function<void(PhysicsScene&, BoxCollider&)> change;
  Vec3 probe;
  LayerMask mask;
};

inline std::string names(const std::vector<Collider*>& colliders) {
  std::string out;
  for (const Collider* c : colliders) out += (out.empty() ? "" : ",") + c->object().name();
  return out;
}

}  // namespace physics_test

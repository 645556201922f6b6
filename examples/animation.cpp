// Animation: an animation controller (a data asset) lists parameters, states and the
// transitions between them; an Animator component plays it for one object. Curves give a
// value over time for posing.
#include <cmath>
#include <cstdio>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/Animator.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"

int main() {
  // --- Initialise ------------------------------------------------------------------------
  engine::AssetStore assets;
  auto& controller = assets.create<engine::AnimationController>("BusterController");
  controller.addTrigger("shoot");
  controller.addState("idle");                          // the first state is the default
  controller.addState("shoot", 0.5f, /*loop=*/false);
  controller.addTransitionFromAnyState("shoot").when("shoot");
  controller.addTransition("shoot", "idle").atExitTime();  // back once the shot played
  const auto recoil = engine::AnimationCurve::easeInOut(0.0f, 0.0f, 0.5f, 1.0f);

  engine::World world;  // fixed step of 1/60 s
  auto& animator = world.createObject("Buster").addComponent<engine::Animator>();
  animator.setController(&controller);

  // --- Update ----------------------------------------------------------------------------
  world.frames(2);
  const bool idleFirst = animator.isInState("idle");
  animator.setTrigger("shoot");  // stays set until a transition uses it
  world.frame();
  const bool shooting = animator.isInState("shoot");
  world.frames(15);               // a quarter of a second into the shot
  const float pose = recoil.evaluate(animator.stateTime());
  world.frames(30);               // the shot has played: back to idle

  // --- Show what happened ----------------------------------------------------------------
  std::printf("idle first: %s; shooting after the trigger: %s; recoil pose %.2f; now in \"%s\"\n",
              idleFirst ? "yes" : "no", shooting ? "yes" : "no", pose, animator.currentStateName().c_str());
  if (!idleFirst || !shooting || !animator.isInState("idle")) return 1;
  if (std::abs(pose - 0.5f) > 0.05f || animator.isTriggerSet("shoot")) return 1;

  // --- Shut down -------------------------------------------------------------------------
  // The world goes before the store, so no animator outlives its controller.
  world.quit();
  return 0;
}

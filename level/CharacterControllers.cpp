#include "level/CharacterControllers.h"

#include "engine/animation/AnimationController.h"

using engine::AnimationController;

void makeCharacterControllers(engine::AssetStore& assets) {
  if (assets.find("GhostController") == nullptr) {
    auto& ghost = assets.create<AnimationController>("GhostController");
    ghost.addTrigger("idle").addTrigger("walk");
    ghost.addState("idle", 2.0f);
    ghost.addState("walk", 0.6f);
    // Each touch sets one of the two once, and a trigger waits until a transition takes it:
    // a trigger set in the state it names (the "idle" of the first frame) must still be
    // taken, or it would pull the ghost back out of its next state.
    ghost.addTransitionFromAnyState("walk").when("walk").canTransitionToSelf = true;
    ghost.addTransitionFromAnyState("idle").when("idle").canTransitionToSelf = true;
  }
  if (assets.find("BusterController") == nullptr) {
    auto& buster = assets.create<AnimationController>("BusterController");
    buster.addTrigger("walk").addTrigger("shoot").addTrigger("win");
    buster.addState("idle", 2.0f);
    buster.addState("walk", 0.8f);
    buster.addState("shoot", 0.6f, false);
    buster.addState("win", 1.0f);
    buster.addTransitionFromAnyState("walk").when("walk").canTransitionToSelf = false;
    buster.addTransitionFromAnyState("shoot").when("shoot");
    buster.addTransitionFromAnyState("win").when("win").canTransitionToSelf = false;
  }
  if (assets.find("ReaperController") == nullptr) {
    auto& reaper = assets.create<AnimationController>("ReaperController");
    reaper.addTrigger("hit").addTrigger("die");
    reaper.addState("idle", 1.5f);
    reaper.addState("hit", 0.25f, false);
    reaper.addState("death", 1.2f, false);
    reaper.addTransitionFromAnyState("hit").when("hit");
    reaper.addTransition("hit", "idle").atExitTime();
    reaper.addTransitionFromAnyState("death").when("die").canTransitionToSelf = false;
  }
}

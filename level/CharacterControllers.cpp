#include "level/CharacterControllers.h"

#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationCondition.h"
#include "util/StateMachineLoopChangeBhv.h"
#include "util/StateMachineRandomizeStateBhv.h"

using engine::AnimationController;

namespace {
// Idle variants: on entering idle a variant from 0 to `variants` is drawn; after a round of
// idle, variant v (from 1) plays the state named in `names[v - 1]` for one full loop and
// then sets `backTrigger`, which returns to idle for a new draw; variant 0 plays idle again.
void addIdleVariants(AnimationController& c, const std::vector<const char*>& names, float length,
                     const char* backTrigger) {
  c.addInt("idleVariant");
  engine::AnimationState* idle = nullptr;
  for (engine::AnimationState& s : c.states)
    if (s.name == "idle") idle = &s;
  if (idle == nullptr) return;
  auto& pick = idle->addBehaviour<StateMachineRandomizeStateBhv>();
  pick.Min = 0;
  pick.Max = static_cast<int>(names.size());
  pick.parameterName = "idleVariant";
  // Variant 0 plays another round of idle and draws again.
  c.addTransition("idle", "idle").when("idleVariant", engine::ConditionMode::Equals, 0.0f).atExitTime();
  for (std::size_t v = 0; v < names.size(); ++v) {
    c.addState(names[v], length).addBehaviour<StateMachineLoopChangeBhv>().stateAfterLoop = backTrigger;
    c.addTransition("idle", names[v])
        .when("idleVariant", engine::ConditionMode::Equals, static_cast<float>(v + 1))
        .atExitTime();
  }
}
}  // namespace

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
    addIdleVariants(ghost, {"idleWave", "idleStretch"}, 1.5f, "idle");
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
    buster.addTrigger("rest");
    addIdleVariants(buster, {"idleStretch"}, 1.6f, "rest");
    buster.addTransition("idleStretch", "idle").when("rest");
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

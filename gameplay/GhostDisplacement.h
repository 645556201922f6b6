#pragma once
// The player's ghost: it turns toward the joystick's direction and moves by its strength
// over the floor, switches between its idle and walk animations, and, once the reaper is
// beaten, enters the body on the bed and wins the level 1.5 seconds later.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "shared/FixedFloat.h"
#include "shared/SharedBool.h"
#include "shared/SharedFloat.h"
#include "shared/SharedVector2.h"
#include "shared/SharedVector3.h"
#include "shared/Signal.h"

class GhostDisplacement final : public engine::Component {
  ENGINE_COMPONENT(GhostDisplacement, engine::Component)

public:
  engine::Ref<FixedFloat> speed;
  engine::Ref<SharedFloat> joySpeed;
  engine::Ref<SharedFloat> joyAngle;
  engine::Ref<SharedVector2> joyVector;
  engine::Ref<engine::Animator> anim;
  engine::Ref<SharedBool> gameState;
  engine::Ref<Signal> levelWin;
  engine::Ref<SharedVector3> bedPos;

  void OnMovement();
  void OnStop();
  void EnterBody();

  void onFirstFrame() override;
  void onFrame() override;

  static constexpr float kWinDelay = 1.5f;
  static void describe(engine::TypeBuilder<GhostDisplacement>& t);

private:
  engine::Routine WaitToWin(float seconds);

  bool canHit = true;
  engine::RoutineHandle coroutine;
};

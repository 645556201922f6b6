#pragma once
// A ghost buster: it either walks back and forth along a row of spots, turning toward the
// next spot at each arrival while it walks on, or stands and turns by a fixed angle at
// fixed intervals. Told by its vision that it sees the ghost, it stops for good, faces the
// ghost, shoots, and after its animation time catches it: the level is lost.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "shared/FixedFloat.h"
#include "shared/SharedBool.h"
#include "shared/SharedFloat.h"
#include "shared/SharedVector3.h"
#include "shared/Signal.h"

class GhostBuster final : public engine::Component {
  ENGINE_COMPONENT(GhostBuster, engine::Component)

public:
  bool canMove = false;
  float speed = 2.5f;
  std::vector<engine::Ref<engine::Transform>> spots;
  float timeToRotate = 0.0f;
  float rotationAmount = 0.0f;
  engine::Ref<engine::Animator> anim;
  engine::Ref<SharedBool> gameState;
  engine::Ref<SharedVector3> ghostDeathPos;
  engine::Ref<Signal> ghostFounded;
  engine::Ref<Signal> ghostCaught;
  engine::Ref<Signal> levelFail;
  engine::Ref<FixedFloat> animDur;
  engine::Ref<engine::SceneObject> hitCircle;
  engine::Ref<engine::ParticleSystem> fx;
  engine::Ref<SharedFloat> rotationSpeed;
  engine::Ref<SharedFloat> lookAtSoptSpeed;

  void GhostFounded(engine::Vec3 ghostPosition);
  void GhostCaught();
  void BustersWin();

  void onFirstFrame() override;
  void onFrame() override;
  // A patrolling buster's walk: its spots in order, joined, each marked and numbered.
  void onDrawGuides(engine::Guides& guides) const override;

  // For tests, tools and the renderer.
  int spotIndex() const { return currentSpot; }
  float targetYaw() const { return currentRotation; }
  bool hasShot() const { return ghostBusted; }
  bool turning() const { return isRotating || isLookAtAnimationPlaying; }

  static constexpr float kSpotGuideRadius = 0.25f;
  static void describe(engine::TypeBuilder<GhostBuster>& t);

private:
  engine::Routine WaitToKill(float seconds);
  void Rotate();
  void OnRotationEnd();
  void LookAtSpot();
  void patrol(float dt);

  float timeRemaining = 0.0f;
  float currentRotation = 0.0f;
  int currentSpot = 1;
  int orderToMove = 1;
  bool ghostBusted = false;
  bool isRotating = false;
  bool isLookAtAnimationPlaying = false;
  engine::RoutineHandle coroutine;
};

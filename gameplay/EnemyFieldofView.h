#pragma once
// A buster's vision: a cone of a given radius and full angle around its forward
// direction, blocked by obstacles. It looks every 0.2 seconds of game time and, the first
// time it sees a target, turns the target to face the buster and tells the buster; after
// that it stops looking.
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Routine.h"
#include "gameplay/GhostBuster.h"

class EnemyFieldofView final : public engine::Component {
  ENGINE_COMPONENT(EnemyFieldofView, engine::Component)

public:
  engine::Ref<GhostBuster> ghostBuster;
  float viewRadius = 0.0f;
  float viewAngle = 0.0f;  // full opening angle, degrees
  engine::LayerMask targetMask;
  engine::LayerMask objstacleMask;
  std::vector<engine::Ref<engine::Transform>> visibleTargets;

  // A horizontal unit direction at `angleInDegrees` from +z toward +x; relative to the
  // buster's yaw unless the angle is global.
  engine::Vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

  void onFirstFrame() override;
  // The vision sphere and the cone's two edges in white; after a sighting, a red line to
  // each of visibleTargets.
  void onDrawGuides(engine::Guides& guides) const override;

  bool sawTarget() const { return hasEnemy; }
  static constexpr float kCheckInterval = 0.2f;
  static void describe(engine::TypeBuilder<EnemyFieldofView>& t);

private:
  engine::Routine FindTargetsWithDelay(float delay);
  void FindVisibleTargets();

  bool hasEnemy = false;
  engine::Physics* physics_ = nullptr;
};

/*
 * Runs a repeating look from a routine started in the first frame. A look gathers colliders in a
 * sphere, then drops those outside the cone or behind an obstacle, and the first one left is
 * reported to the buster. Setting hasEnemy ends the search for good: the routine keeps waking, but
 * each later look returns at once.
 */
#include "gameplay/EnemyFieldofView.h"

#include <cmath>

#include "engine/core/MissingReference.h"
#include "engine/core/World.h"
#include "engine/guides/Guides.h"
#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"

using engine::Vec3;

void EnemyFieldofView::onFirstFrame() { startRoutine(FindTargetsWithDelay(kCheckInterval)); }

engine::Routine EnemyFieldofView::FindTargetsWithDelay(float delay) {
  for (;;) {
    // The wait comes before the look, so the first look happens one full delay after the routine
    // starts.
    co_await engine::wait::seconds(delay);
    // One failed look (a buster without its link, say) costs that look, not the vision.
    engine::runGuarded(this, [this] { FindVisibleTargets(); });
  }
}

void EnemyFieldofView::FindVisibleTargets() {
  if (hasEnemy) return;
  const Vec3 eye = transform().position();
  // The world's physics lives as long as the world: found once.
  if (physics_ == nullptr) physics_ = &world().service<engine::Physics>();
  engine::Physics& physics = *physics_;
  // The sphere query limits candidates to targetMask and the radius, which leaves the angle and
  // ray tests with few colliders.
  const std::vector<engine::Collider*> found = physics.overlapSphere(eye, viewRadius, targetMask);
  const engine::Ref<engine::EngineObject> self(this);
  for (engine::Collider* collider : found) {
    engine::Transform& target = collider->transform();
    const Vec3 toTarget = target.position() - eye;
    const float distance = glm::length(toTarget);
    // A target exactly at the eye has no direction; using forward avoids a division by zero and
    // puts it in the middle of the cone.
    const Vec3 direction = distance > 0.0f ? toTarget / distance : transform().forward();
    // Strictly inside the cone: a target exactly on its edge is not seen.
    if (!(engine::rotation::angleBetween(transform().forward(), direction) < viewAngle / 2.0f)) continue;
    // The ray ends at the target's position, so an obstacle behind the target does not hide it.
    if (physics.raycast(eye, direction, distance, objstacleMask)) continue;
    engine::Log::info("Player Founded");
    hasEnemy = true;
    target.lookAt(eye);
    ghostBuster->GhostFounded(target.position());
    // One sighting is enough: the first match in the query's order is taken, which need not be the
    // nearest.
    return;
  }
}

Vec3 EnemyFieldofView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
  if (!angleIsGlobal) angleInDegrees += transform().eulerAngles().y;
  const float a = angleInDegrees * engine::kDeg2Rad;
  // Sine goes to x and cosine to z because the angle starts at +z: 0 gives (0, 0, 1) and 90 gives
  // (1, 0, 0).
  return {std::sin(a), 0.0f, std::cos(a)};
}

void EnemyFieldofView::onDrawGuides(engine::Guides& guides) const {
  const Vec3 at = transform().position();
  guides.setColor(engine::Color::white());
  guides.wireSphere(at, viewRadius);
  // Half the opening lies on each side of forward: a viewAngle of 90 draws edges at -45 and 45
  // degrees.
  guides.line(at, at + DirFromAngle(-viewAngle * 0.5f, false) * viewRadius);
  guides.line(at, at + DirFromAngle(viewAngle * 0.5f, false) * viewRadius);
  if (!hasEnemy) return;
  guides.setColor({1.0f, 0.0f, 0.0f, 1.0f});
  for (const auto& target : visibleTargets)
    if (target) guides.line(at, target->position());
}

void EnemyFieldofView::describe(engine::TypeBuilder<EnemyFieldofView>& t) {
  t.field("ghostBuster", &EnemyFieldofView::ghostBuster)
      .field("viewRadius", &EnemyFieldofView::viewRadius)
      .field("viewAngle", &EnemyFieldofView::viewAngle)
      .field("hasEnemy", &EnemyFieldofView::hasEnemy)
      .field("targetMask", &EnemyFieldofView::targetMask)
      .field("objstacleMask", &EnemyFieldofView::objstacleMask)
      .field("visibleTargets", &EnemyFieldofView::visibleTargets);
}

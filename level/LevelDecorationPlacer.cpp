/*
 * Turns a level's decorations into template objects, either at once through addTo or on first
 * demand through placeOnce, which scatters them from the stored plan first.
 */
#include "level/LevelDecorationPlacer.h"

#include <string>

#include "engine/core/World.h"
#include "level/DecorationScatter.h"
#include "level/LevelDecoration.h"

void LevelDecorationPlacer::placeOnce() {
  if (plan_ == nullptr) return;
  // Emptying the member first makes later calls return at once; the local pointer keeps the plan
  // alive while it is used.
  const std::shared_ptr<const LevelPlan> plan = std::move(plan_);
  addTo(world(), object(), DecorationScatter::place(*plan, plan->route));
}

// An empty list adds nothing, not even the "Decorations" parent.
void LevelDecorationPlacer::addTo(engine::World& world, engine::SceneObject& root, const std::vector<DecorationPlan>& decorations) {
  if (decorations.empty()) return;
  engine::SceneObject& all = world.createTemplate("Decorations");
  all.transform().setParent(&root.transform(), false);
  for (std::size_t i = 0; i < decorations.size(); ++i) {
    const DecorationPlan& d = decorations[i];
    engine::SceneObject& one = world.createTemplate("Decoration" + std::to_string(i));
    one.transform().setParent(&all.transform(), false);
    // The position is a floor point, so its y is the height template's z.
    one.transform().setLocalPosition({d.position.x, 0.0f, d.position.y});
    one.transform().setLocalEulerAngles({0.0f, d.yaw, 0.0f});
    one.transform().setLocalScale(engine::Vec3(d.scale));
    one.addComponent<LevelDecoration>().variant = d.variant;
  }
}

void LevelDecorationPlacer::describe(engine::TypeBuilder<LevelDecorationPlacer>&) {}

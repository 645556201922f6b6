#pragma once
// Places a level's decorations (DecorationScatter.h) on its template the first time the level
// is played, not when the level list is read: the scatter is most of the work of reading a
// level, and only the level being played is ever drawn. The decorations come from the level's
// name as they always do, so a level looks the same whenever it is placed. It sits on the
// level template's root; copies of the level carry it without the plan and do nothing.
//
//   if (auto* placer = level.getComponent<LevelDecorationPlacer>()) placer->placeOnce();
//   engine::SceneObject& played = world.instantiate(level);
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "level/LevelPlan.h"

class LevelDecorationPlacer final : public engine::Component {
  ENGINE_COMPONENT(LevelDecorationPlacer, engine::Component)

public:
  void setPlan(const LevelPlan& level) { plan_ = std::make_shared<const LevelPlan>(level); }
  bool placed() const { return plan_ == nullptr; }
  // Adds the decorations under this object, once; later calls do nothing.
  void placeOnce();

  // The decorations as children of `root` (a level template), one template each.
  static void addTo(engine::World& world, engine::SceneObject& root, const std::vector<DecorationPlan>& decorations);

  static void describe(engine::TypeBuilder<LevelDecorationPlacer>& t);

private:
  std::shared_ptr<const LevelPlan> plan_;
};

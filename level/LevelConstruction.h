#pragma once
// Builds the inside of a level's template (its floor, walls, ghost, bed, busters and
// decorations) the first time the level is played, not when the main scene is made: the
// game starts by showing one level, and building every level of the list before the first
// frame was a quarter of the scene's making. The template's root (with its theme and
// guides) is made at once, so the level list is whole from the start; whatever would stop
// a level being built (the pieces' data, the shared assets) is the same for every level,
// and the first level is built at once to find it. It sits on the template's root; copies
// of the level carry it without the plan and do nothing.
//
//   if (auto* construction = level.getComponent<LevelConstruction>()) construction->buildOnce();
//   engine::SceneObject& played = world.instantiate(level);
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "level/LevelBuilder.h"
#include "level/LevelPlan.h"

class LevelConstruction final : public engine::Component {
  ENGINE_COMPONENT(LevelConstruction, engine::Component)

public:
  // What every level's building shares: the pieces and the builder over them.
  struct Workshop {
    Workshop(engine::World& world, engine::AssetStore& assets, LevelPieces read, engine::SceneObject& reaper)
        : pieces(std::move(read)), builder(world, assets, pieces, reaper) {}
    LevelPieces pieces;
    LevelBuilder builder;
  };

  void setPlan(std::shared_ptr<Workshop> workshop, const LevelPlan& level) {
    workshop_ = std::move(workshop);
    plan_ = std::make_shared<const LevelPlan>(level);
  }
  bool built() const { return plan_ == nullptr; }
  // Builds the level under this object, once; later calls do nothing. A level that cannot
  // be built (which the first level's building would have found) stays empty, with an
  // error line for each problem.
  void buildOnce();

  static void describe(engine::TypeBuilder<LevelConstruction>& t);

private:
  std::shared_ptr<Workshop> workshop_;
  std::shared_ptr<const LevelPlan> plan_;
};

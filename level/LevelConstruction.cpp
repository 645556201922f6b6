/*
 * Fills a level's template on first demand and turns any exception from the builder into error
 * lines in the log.
 */
#include "level/LevelConstruction.h"

#include "engine/log/Log.h"

void LevelConstruction::buildOnce() {
  if (plan_ == nullptr) return;
  // Taking the plan before building marks the level as built even if fill throws, so a failed
  // level is not tried again.
  const std::shared_ptr<const LevelPlan> plan = std::move(plan_);
  const std::shared_ptr<Workshop> workshop = std::move(workshop_);
  try {
    workshop->builder.fill(object(), *plan);
  } catch (const LevelBuilder::BuildError& e) {
    for (const auto& p : e.problems) engine::Log::error("level '" + plan->name + "' cannot be built: " + p.text());
  } catch (const std::exception& e) {
    engine::Log::error("level '" + plan->name + "' cannot be built: " + e.what());
  }
}

void LevelConstruction::describe(engine::TypeBuilder<LevelConstruction>&) {}

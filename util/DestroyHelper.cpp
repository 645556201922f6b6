/*
 * Both public calls resolve their object through Target, then leave the destruction to the world.
 */
#include "util/DestroyHelper.h"

#include "engine/core/World.h"

engine::SceneObject& DestroyHelper::Target() {
  // The fallback is stored, so later calls reuse it.
  if (!target) target = object();
  return *target;
}

void DestroyHelper::Destroy() { world().destroy(Target()); }

void DestroyHelper::DestroyDelayed(float delay) { world().destroy(Target(), delay); }

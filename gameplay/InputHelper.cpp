/*
 * A static read through the current world, so no component instance is needed.
 */
#include "gameplay/InputHelper.h"

#include "engine/core/World.h"

std::vector<engine::Touch> InputHelper::GetTouches() {
  const engine::World* world = engine::World::current();
  if (world == nullptr) return {};
  return world->input().touches();
}

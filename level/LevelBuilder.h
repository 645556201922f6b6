#pragma once
// Turns a level description into a level template: floor, walls, the ghost, the bed with
// its markers, the busters with their spots, vision and effects, each wired to the shared
// assets of the main scene (found by name in the asset store) and to the level's own
// constants (made as "<level name>/<constant>" assets). The loader clones the template.
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "level/LevelPlan.h"

class LevelBuilder {
public:
  LevelBuilder(engine::World& world, engine::AssetStore& assets, engine::SceneObject& reaperTemplate)
      : world_(world), assets_(assets), reaper_(reaperTemplate) {}

  // The template; errors (a shared asset the main scene lacks) stop with an exception
  // naming what is missing, before anything is made.
  engine::SceneObject& build(const LevelPlan& level);

  // The shared assets a level is wired to; each must exist in the store.
  static const std::vector<const char*>& sharedAssetNames();

  // The ghost's body and the bed's trigger volume, which the level checks rely on too.
  static constexpr float kGhostRadius = 0.35f;
  static constexpr float kGhostHeight = 1.2f;
  static constexpr float kBedWidth = 2.0f;   // along the bed's x
  static constexpr float kBedHeight = 1.2f;
  static constexpr float kBedLength = 3.0f;  // along the bed's z

private:
  template <class T>
  engine::Ref<T> shared(const char* name) const;

  void addFloor(engine::SceneObject& root, const LevelPlan& level);
  void addWall(engine::SceneObject& root, const WallPlan& wall, int index);
  void addGhost(engine::SceneObject& root, const LevelPlan& level);
  void addBed(engine::SceneObject& root, const LevelPlan& level);
  void addBuster(engine::SceneObject& root, const LevelPlan& level, const BusterPlan& buster, int index);

  engine::World& world_;
  engine::AssetStore& assets_;
  engine::SceneObject& reaper_;
};

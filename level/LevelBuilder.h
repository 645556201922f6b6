#pragma once
// Turns a level description into a level template: floor, walls, the ghost, the bed with
// its markers, the busters with their spots, vision and effects, and the decorations
// (bodiless markers that the looks draw). The ghost and the busters
// are made from the pieces of scene data (LevelPieces.h), which say how they are bound to
// events; the builder sets what the level file says. Everything is wired to the shared
// assets of the main scene (a reference binds to the asset named as its field, unless set
// here) and to the level's own constants (made as "<level name>/<constant>" assets). The
// loader clones the template.
#include <stdexcept>
#include <vector>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/scene/LoadProblem.h"
#include "level/LevelPieces.h"
#include "level/LevelPlan.h"

class LevelBuilder {
public:
  LevelBuilder(engine::World& world, engine::AssetStore& assets, const LevelPieces& pieces,
               engine::SceneObject& reaperTemplate)
      : world_(world), assets_(assets), pieces_(pieces), reaper_(reaperTemplate) {}

  // A piece whose data does not load, with every problem of it.
  struct BuildError : std::runtime_error {
    explicit BuildError(std::vector<engine::LoadProblem> found);
    std::vector<engine::LoadProblem> problems;
  };

  // The template; errors (a shared asset the main scene lacks, a piece that does not
  // load, a theme the main scene lacks) stop with an exception naming what is wrong.
  engine::SceneObject& build(const LevelPlan& level);
  // The template's root alone, with its theme (the same errors for the theme), and what
  // goes under it (the floor, walls, ghost, bed, busters and decorations): `build` is the
  // two in turn.
  engine::SceneObject& buildRoot(const LevelPlan& level);
  void fill(engine::SceneObject& root, const LevelPlan& level);

  // The ghost's body and the bed's trigger volume, which the level checks rely on too.
  static constexpr float kGhostRadius = 0.35f;
  static constexpr float kGhostHeight = 1.2f;
  static constexpr float kBedWidth = 2.0f;   // along the bed's x
  static constexpr float kBedHeight = 1.2f;
  static constexpr float kBedLength = 3.0f;  // along the bed's z

private:
  engine::SceneObject& piece(const char* name, engine::SceneObject& root);
  // Binds the unset asset references of a component made here by name; every one must
  // find its asset.
  void bindShared(engine::Component& component) const;
  // A component of a piece, bound when it loaded: every asset reference must be bound.
  void requireBound(const engine::Component& component) const;

  void addTheme(engine::SceneObject& root, const LevelPlan& level);
  void addFloor(engine::SceneObject& root, const LevelPlan& level);
  void addWall(engine::SceneObject& root, const WallPlan& wall, int index);
  void addGhost(engine::SceneObject& root, const LevelPlan& level);
  void addBed(engine::SceneObject& root, const LevelPlan& level);
  void addBuster(engine::SceneObject& root, const LevelPlan& level, const BusterPlan& buster, int index);
  void addDecorations(engine::SceneObject& root, const LevelPlan& level);

  engine::World& world_;
  engine::AssetStore& assets_;
  const LevelPieces& pieces_;
  engine::SceneObject& reaper_;
};

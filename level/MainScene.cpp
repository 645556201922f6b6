/*
 * Fills a world and an asset store in a fixed order, each step leaning on those before it: types,
 * controllers, tutorials and primitive meshes are registered before the loader reads data that can
 * name them, and the level lists are looked up once that data is in. The first step to fail ends
 * the build with false and its reasons in `problems`.
 */
#include "level/MainScene.h"

#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/SceneLoader.h"
#include "level/CharacterControllers.h"
#include "level/LevelBuilder.h"
#include "level/LevelConstruction.h"
#include "level/LevelGuide.h"
#include "level/LevelPieces.h"
#include "level/WispTypes.h"
#include "shared/IntList.h"
#include "shared/ObjectList.h"
#include "ui/TutorialSequences.h"

namespace {
// The file `name` in the folder of `file`.
std::string siblingOf(const std::string& file, const char* name) {
  // The slash is kept, so "data/main.json" gives "data/" plus the name; a path without a slash
  // gives the name alone.
  const auto slash = file.find_last_of('/');
  return (slash == std::string::npos ? std::string() : file.substr(0, slash + 1)) + name;
}

// The engine's primitive shapes as meshes that scene data names ("BoxMesh", "ConeMesh", ...),
// for decorations and themes made of simple solids.
void addPrimitiveMeshes(engine::AssetStore& assets) {
  using engine::PrimitiveType;
  for (const PrimitiveType type : {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                   PrimitiveType::Cylinder, PrimitiveType::Cone, PrimitiveType::Plane,
                                   PrimitiveType::Quad}) {
    std::unique_ptr<engine::Mesh> mesh = engine::PrimitiveMeshes::build(type);
    std::string name = mesh->name() + "Mesh";
    // An asset already stored under the name wins, so a second build in the same store adds no
    // duplicates.
    if (assets.find(name) == nullptr) assets.adopt(std::move(name), std::move(mesh));
  }
}
}  // namespace

bool MainScene::build(engine::World& world, engine::AssetStore& assets, const std::string& sceneFile,
                      const std::vector<LevelEntry>& levels, std::vector<engine::LoadProblem>& problems) {
  registerWispTypes();
  makeCharacterControllers(assets);
  makeTutorialSequences(assets);
  addPrimitiveMeshes(assets);
  engine::SceneLoader loader(world, assets);
  if (!loader.loadFile(sceneFile, engine::LoadTarget::Scene)) {
    // This replaces what the caller had in `problems`, while the failures further down append to
    // it.
    problems = loader.problems();
    return false;
  }
  LevelPieces pieces;
  if (!pieces.read(siblingOf(sceneFile, LevelPieces::kFileName), problems)) return false;
  engine::SceneObject* reaper = pieces.make(LevelPieces::kReaper, world, assets, nullptr, problems);
  if (reaper == nullptr) return false;
  // The first level is built whole, which finds whatever would stop any level being built;
  // the others when they are first played (LevelConstruction.h).
  const auto workshop = std::make_shared<LevelConstruction::Workshop>(world, assets, std::move(pieces), *reaper);
  // The workshop took the pieces by move, so the reaper had to be made first. Every deferred level
  // is handed this same workshop and so shares one builder.
  LevelBuilder& builder = workshop->builder;
  auto* list = assets.find<ObjectList>("levels");
  auto* tutorials = assets.find<IntList>("tutorialLevels");
  if (list == nullptr || tutorials == nullptr) {
    problems.push_back({sceneFile, "/assets", "the scene needs the lists 'levels' and 'tutorialLevels'"});
    return false;
  }
  try {
    for (std::size_t i = 0; i < levels.size(); ++i) {
      engine::SceneObject& level = i == 0 ? builder.build(levels[i].plan) : builder.buildRoot(levels[i].plan);
      if (i > 0) level.addComponent<LevelConstruction>().setPlan(workshop, levels[i].plan);
      level.addComponent<LevelGuide>().setRoute(levels[i].plan.ghostStart, levels[i].plan.route);
      list->add(engine::Ref<engine::SceneObject>(level));
      // The number stored is the index in `levels`: with the first and third marked as tutorials,
      // 0 and 2 are added.
      if (levels[i].tutorial) tutorials->add(static_cast<int>(i));
    }
  } catch (const LevelBuilder::BuildError& e) {
    // A build error carries its own list of problems, kept entry by entry; other exceptions become
    // one entry with their message.
    problems.insert(problems.end(), e.problems.begin(), e.problems.end());
    return false;
  } catch (const std::exception& e) {
    problems.push_back({sceneFile, "", e.what()});
    return false;
  }
  return true;
}

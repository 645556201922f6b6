#include "level/MainScene.h"

#include "engine/scene/SceneLoader.h"
#include "level/CharacterControllers.h"
#include "level/LevelBuilder.h"
#include "level/WispTypes.h"
#include "shared/IntList.h"
#include "shared/ObjectList.h"
#include "ui/TutorialSequences.h"

bool MainScene::build(engine::World& world, engine::AssetStore& assets, const std::string& sceneFile,
                      const std::vector<LevelEntry>& levels, std::vector<engine::LoadProblem>& problems) {
  registerWispTypes();
  makeCharacterControllers(assets);
  makeTutorialSequences(assets);
  engine::SceneLoader loader(world, assets);
  if (!loader.loadFile(sceneFile, engine::LoadTarget::Scene)) {
    problems = loader.problems();
    return false;
  }
  engine::SceneObject& reaper = makeReaperTemplate(world, assets);
  LevelBuilder builder(world, assets, reaper);
  auto* list = assets.find<ObjectList>("levels");
  auto* tutorials = assets.find<IntList>("tutorialLevels");
  if (list == nullptr || tutorials == nullptr) {
    problems.push_back({sceneFile, "/assets", "the scene needs the lists 'levels' and 'tutorialLevels'"});
    return false;
  }
  try {
    for (std::size_t i = 0; i < levels.size(); ++i) {
      list->add(engine::Ref<engine::SceneObject>(builder.build(levels[i].plan)));
      if (levels[i].tutorial) tutorials->add(static_cast<int>(i));
    }
  } catch (const std::exception& e) {
    problems.push_back({sceneFile, "", e.what()});
    return false;
  }
  return true;
}

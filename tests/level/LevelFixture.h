/*
 * Builds a world with one holder object that carries the three level components, and wires them
 * through shared assets. A request on requestLevel makes the save manager settle currentLevel,
 * dataLoaded carries the settled index to the loader, and onLevelLoaded adds a frame number to
 * loadedEvents. Tests drive it by running frames of the world or by calling the components
 * directly, then read the shared values.
 */
#pragma once
// The level-management corner of the main scene, built in code: the debugger, the save
// manager and the loader on one object, the shared assets between them, and level
// templates that count how often they were cloned.
#include <string>
#include <vector>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"
#include "level/LevelLoaderAsync.h"
#include "level/LevelManagerDebugger.h"
#include "level/LevelSaveManager.h"
#include "shared/SharedObject.h"

namespace testing_support {

// world and assets stand first because the references below are initialised from them, in order of
// declaration. The bound lambdas hold the fixture's own address, so it has to stay where it was
// built.
struct LevelFixture {
  engine::World world;
  engine::AssetStore assets;
  ObjectList& levels = assets.create<ObjectList>("levels");
  IntList& tutorials = assets.create<IntList>("tutorialLevels");
  SharedInt& currentLevel = assets.create<SharedInt>("currentLevel");
  SharedInt& levelsPlayed = assets.create<SharedInt>("levelsPlayed");
  IntSignal& requestLevel = assets.create<IntSignal>("requestLevel");
  IntSignal& dataLoaded = assets.create<IntSignal>("dataLoaded");
  Signal& onLevelLoaded = assets.create<Signal>("onLevelLoaded");
  Signal& unlockedNewLevel = assets.create<Signal>("unlockedNewLevel");
  SharedObject& currentLevelObject = assets.create<SharedObject>("currentLevelObject");
  engine::SceneObject& holder = world.createObject("LevelManager");
  LevelManagerDebugger* debugger = nullptr;
  LevelSaveManager* save = nullptr;
  LevelLoaderAsync* loader = nullptr;
  std::vector<int> loadedEvents;  // frame numbers of onLevelLoaded

  explicit LevelFixture(int levelCount, std::vector<int> tutorialIndices = {0, 1}) {
    // Entry 3 is the template named Level3, so a name seen in the scene tells which index was
    // loaded.
    for (int i = 0; i < levelCount; ++i) levels.add(engine::Ref<engine::SceneObject>(world.createTemplate("Level" + std::to_string(i))));
    for (int t : tutorialIndices) tutorials.add(t);
    // Lives to the end of the constructor, so the fields and bindings below are set while it is in
    // force.
    engine::World::DeferCreation fieldsFirst(world);
    debugger = &holder.addComponent<LevelManagerDebugger>();
    save = &holder.addComponent<LevelSaveManager>();
    loader = &holder.addComponent<LevelLoaderAsync>();
    debugger->levelSet = engine::Ref<ObjectList>(levels);
    debugger->currentLevel.bindTo(currentLevel);
    debugger->requestLevel = engine::Ref<IntSignal>(requestLevel);
    debugger->unlockedNewLevel = engine::Ref<Signal>(unlockedNewLevel);
    debugger->skippableLevelsIndex = engine::Ref<IntList>(tutorials);
    save->dataLoaded = engine::Ref<IntSignal>(dataLoaded);
    save->currentLevel = engine::Ref<SharedInt>(currentLevel);
    save->levelsPlayed = engine::Ref<SharedInt>(levelsPlayed);
    loader->onLevelLoaded = engine::Ref<Signal>(onLevelLoaded);
    loader->currentLevelObject = engine::Ref<SharedObject>(currentLevelObject);
    // The number sent with the signal is dropped: the save manager works from currentLevel.
    requestLevel.bind(*save, [this](const int&) { save->UpdatePlayerPref(); });
    dataLoaded.bind(*loader, &LevelLoaderAsync::StartLoadingLevel);
    unlockedNewLevel.bind(*save, &LevelSaveManager::UpdatePlayerTotalLevel);
    onLevelLoaded.bind(holder, [this] { loadedEvents.push_back(static_cast<int>(world.time().frameCount())); });
  }

  // The name of the level in the scene, without "(Clone)", or "" when there is none.
  std::string levelInScene() const {
    const engine::SceneObject* o = currentLevelObject.get().get();
    if (o == nullptr) return "";
    std::string n = o->name();
    // Level0(Clone) is cut at 6 to Level0; without the suffix find returns npos and the whole name
    // is kept.
    return n.substr(0, n.find("(Clone)"));
  }
};

}  // namespace testing_support

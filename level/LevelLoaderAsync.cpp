/*
 * Runs a level change as a coroutine, which lets it wait for a frame between its steps. A request
 * starts the routine at once or, with waitSignalBeforeLoad set, is only kept in levelToLoad until
 * LoadAfterSignal starts it. A later request overwrites the one kept.
 */
#include "level/LevelLoaderAsync.h"

#include "engine/core/World.h"
#include "level/LevelConstruction.h"
#include "level/LevelDecorationPlacer.h"

void LevelLoaderAsync::StartLoadingLevel(int levelIndex) {
  if (waitSignalBeforeLoad) {
    levelToLoad = levelIndex;
    return;
  }
  startRoutine(LoadLevel(levelIndex));
}

// The kept index is not cleared, so a second signal loads the same level again.
void LevelLoaderAsync::LoadAfterSignal() { startRoutine(LoadLevel(levelToLoad)); }

engine::Routine LevelLoaderAsync::LoadLevel(int levelIndex) {
  if (currentLevelObject) {
    if (engine::SceneObject* previous = currentLevelObject->get().get()) {
      world().destroy(*previous);
      co_await engine::wait::nextFrame();
    }
  }
  // An index outside the list ends the road here with an error line: the old level is gone
  // and no new one comes.
  engine::SceneObject& level = levelSet->at(levelIndex).require();
  // The template itself is built and decorated, and this comes before the cloning so that the
  // clone is taken from the finished level.
  if (auto* construction = level.getComponent<LevelConstruction>()) construction->buildOnce();
  if (auto* placer = level.getComponent<LevelDecorationPlacer>()) placer->placeOnce();
  engine::SceneObject& clone = world().instantiate(level);
  // Set before the event goes out: LevelThemeChooser reads the new level from here when it is
  // raised.
  currentLevelObject->set(engine::Ref<engine::SceneObject>(clone));
  co_await engine::wait::nextFrame();
  onLevelLoaded->raise();
}

void LevelLoaderAsync::describe(engine::TypeBuilder<LevelLoaderAsync>& t) {
  t.field("levelSet", &LevelLoaderAsync::levelSet)
      .field("onLevelLoaded", &LevelLoaderAsync::onLevelLoaded)
      .field("currentLevelObject", &LevelLoaderAsync::currentLevelObject)
      .field("waitSignalBeforeLoad", &LevelLoaderAsync::waitSignalBeforeLoad)
      .field("levelToLoad", &LevelLoaderAsync::levelToLoad)
      .method("StartLoadingLevel", &LevelLoaderAsync::StartLoadingLevel)
      .method("LoadAfterSignal", &LevelLoaderAsync::LoadAfterSignal);
}

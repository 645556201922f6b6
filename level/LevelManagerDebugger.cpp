/*
 * Hands out the level list, then drives play by raising requestLevel with the index held in
 * currentLevel. The list has to reach the save manager and the loader before the first request,
 * because both look levels up in it. Next and reload differ only in whether the index moves first.
 */
#include "level/LevelManagerDebugger.h"

#include "level/LevelLoaderAsync.h"

void LevelManagerDebugger::onFirstFrame() {
  // Written before the request below reads it, so a forced index replaces the one the run would
  // have started with.
  if (forceLevel) currentLevel.set(forceLevelIndex);
  saveManager = engine::Ref<LevelSaveManager>(getComponentInChildren<LevelSaveManager>());
  saveManager->levelSet = levelSet;
  // Tutorial skipping is available from the start whatever skipLevels says; only a later
  // write to SkipLevels changes that.
  saveManager->setTutorialLevels(skippableLevelsIndex);
  engine::Ref<LevelLoaderAsync> loader(getComponentInChildren<LevelLoaderAsync>());
  loader->levelSet = levelSet;
  requestLevel->raise(currentLevel.get());
}

void LevelManagerDebugger::SetSkipLevels(bool value) {
  // An empty list reference turns tutorial skipping off. saveManager is filled in by onFirstFrame,
  // so this must not run earlier.
  saveManager->setTutorialLevels(value ? skippableLevelsIndex : engine::Ref<IntList>());
  skipLevels = value;
}

void LevelManagerDebugger::NextLevelRaise() {
  // The index is not wrapped here. After the last of 5 levels it becomes 5, and a save manager
  // sharing the value turns that into 5 % 5 = 0; seeing the 5 is also how it knows the tutorial
  // pass is over.
  currentLevel.set(currentLevel.get() + 1);
  unlockedNewLevel->raise();
  requestLevel->raise(currentLevel.get());
}

void LevelManagerDebugger::ReloadLevelRaise() { requestLevel->raise(currentLevel.get()); }

void LevelManagerDebugger::describe(engine::TypeBuilder<LevelManagerDebugger>& t) {
  t.field("levelSet", &LevelManagerDebugger::levelSet)
      .field("currentLevel", &LevelManagerDebugger::currentLevel)
      .field("requestLevel", &LevelManagerDebugger::requestLevel)
      .field("unlockedNewLevel", &LevelManagerDebugger::unlockedNewLevel)
      .field("skipLevels", &LevelManagerDebugger::skipLevels)
      .field("skippableLevelsIndex", &LevelManagerDebugger::skippableLevelsIndex)
      .field("forceLevel", &LevelManagerDebugger::forceLevel)
      .field("forceLevelIndex", &LevelManagerDebugger::forceLevelIndex)
      .method("SkipLevels", &LevelManagerDebugger::SetSkipLevels)
      .method("NextLevelRaise", &LevelManagerDebugger::NextLevelRaise)
      .method("ReloadLevelRaise", &LevelManagerDebugger::ReloadLevelRaise);
}

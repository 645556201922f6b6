#include "level/LevelSaveManager.h"

#include "engine/core/World.h"
#include "engine/prefs/Preferences.h"

void LevelSaveManager::LoadPlayerPref() {
  engine::Preferences& prefs = world().preferences();
  currentLevel->set(prefs.getInt(saveKey, 0));
  const int played = prefs.getInt(saveKey + "Played", 0);
  if (played != 0) levelsPlayed->set(played);
  else levelsPlayed->set(currentLevel->get() >= 1 ? currentLevel->get() : 1);
  initialized = true;
}

void LevelSaveManager::UpdatePlayerPref() {
  if (!initialized) LoadPlayerPref();
  engine::Preferences& prefs = world().preferences();
  const int count = levelSet->count();

  // Tutorial levels are played on the first pass through the list only; the pass ends
  // the first time a request reaches the end of the list.
  bool skipTutorials = true;
  if (prefs.getInt(kTutorialAvailableKey, 1) != 0) {
    if (currentLevel->get() < count) skipTutorials = false;
    else prefs.setInt(kTutorialAvailableKey, 0);
  }

  int index = count == 0 ? currentLevel->get() : currentLevel->get() % count;
  if (skipTutorials && tutorialLevels_) {
    const auto& tutorials = tutorialLevels_->items();
    bool moved = true;
    while (moved) {
      moved = false;
      for (int tutorial : tutorials)
        if (tutorial == index) {
          ++index;
          moved = true;
          break;
        }
    }
  }

  prefs.setInt(saveKey, index);
  currentLevel->set(index);
  dataLoaded->raise(currentLevel->get());
}

void LevelSaveManager::UpdatePlayerTotalLevel() {
  levelsPlayed->set(levelsPlayed->get() + 1);
  world().preferences().setInt(saveKey + "Played", levelsPlayed->get());
}

void LevelSaveManager::describe(engine::TypeBuilder<LevelSaveManager>& t) {
  t.field("levelSet", &LevelSaveManager::levelSet)
      .field("tutorialLevels", &LevelSaveManager::tutorialLevels_)
      .field("dataLoaded", &LevelSaveManager::dataLoaded)
      .field("currentLevel", &LevelSaveManager::currentLevel)
      .field("levelsPlayed", &LevelSaveManager::levelsPlayed)
      .field("saveKey", &LevelSaveManager::saveKey)
      .method("LoadPlayerPref", &LevelSaveManager::LoadPlayerPref)
      .method("UpdatePlayerPref", &LevelSaveManager::UpdatePlayerPref)
      .method("UpdatePlayerTotalLevel", &LevelSaveManager::UpdatePlayerTotalLevel);
}

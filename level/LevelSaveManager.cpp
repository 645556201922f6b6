#include "level/LevelSaveManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"

void LevelSaveManager::LoadPlayerPref() {
  engine::Preferences& prefs = world().preferences();
  int stored = prefs.getInt(saveKey, 0);
  // A stored index the list does not have (a hand edit, a list that got shorter) would be
  // passed on to the loader, which refuses it, and stored again: no run would ever have a
  // level. The player starts again at the first level instead.
  const int count = levelSet ? levelSet->count() : 0;
  if (stored < 0 || (count > 0 && stored >= count)) {
    const std::string why = stored < 0 ? "is negative"
                                       : "is past the end of the level list (0 to " + std::to_string(count - 1) + ")";
    engine::Log::warning(
        "the stored level index " + std::to_string(stored) + " under \"" + saveKey + "\" " + why + "; starting at level 0",
        this);
    stored = 0;
    prefs.setInt(saveKey, stored);
  }
  currentLevel->set(stored);
  int played = prefs.getInt(saveKey + "Played", 0);
  if (played < 0) {
    engine::Log::warning("the stored count of levels played " + std::to_string(played) + " under \"" + saveKey +
                             "Played\" is negative; counting from the current level",
                         this);
    played = 0;
    prefs.deleteKey(saveKey + "Played");
  }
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
    // Past the tutorials; one at the end of the list wraps to the start, and a list of
    // tutorials only comes back to where it began instead of running off its end.
    const auto& tutorials = tutorialLevels_->items();
    const auto isTutorial = [&](int i) { return std::find(tutorials.begin(), tutorials.end(), i) != tutorials.end(); };
    for (int steps = 0; steps < std::max(count, 1) && isTutorial(index); ++steps)
      index = count > 0 && index + 1 == count ? 0 : index + 1;
  }

  prefs.setInt(saveKey, index);
  currentLevel->set(index);
  dataLoaded->raise(currentLevel->get());
}

void LevelSaveManager::UpdatePlayerTotalLevel() {
  // The count stops at the largest it can hold rather than turn negative.
  const int played = levelsPlayed->get();
  levelsPlayed->set(played < std::numeric_limits<int>::max() ? played + 1 : played);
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

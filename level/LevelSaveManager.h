#pragma once
// Owns the player's progress: the current level index and the count of levels played,
// kept in the preferences store so that a new run resumes at the level last loaded. Each
// level request is resolved here (wrapped around the level list and, once the list has been
// played through, kept off the tutorial levels) and passed on with the data-loaded event.
#include <string>

#include "engine/core/Component.h"
#include "shared/IntList.h"
#include "shared/IntSignal.h"
#include "shared/ObjectList.h"
#include "shared/SharedInt.h"

class LevelSaveManager final : public engine::Component {
  ENGINE_COMPONENT(LevelSaveManager, engine::Component)

public:
  engine::Ref<ObjectList> levelSet;

  // The tutorial levels; absent turns skipping off.
  const engine::Ref<IntList>& tutorialLevels() const { return tutorialLevels_; }
  void setTutorialLevels(engine::Ref<IntList> levels) { tutorialLevels_ = levels; }

  engine::Ref<IntSignal> dataLoaded;
  engine::Ref<SharedInt> currentLevel;
  engine::Ref<SharedInt> levelsPlayed;
  std::string saveKey = "LevelIndex";
  bool initialized = false;

  void LoadPlayerPref();
  void UpdatePlayerPref();
  void UpdatePlayerTotalLevel();

  static constexpr const char* kTutorialAvailableKey = "TutorialAvailable";
  static void describe(engine::TypeBuilder<LevelSaveManager>& t);

private:
  engine::Ref<IntList> tutorialLevels_;
};

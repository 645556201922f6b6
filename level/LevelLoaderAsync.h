#pragma once
// Puts a level into the scene: destroys the level that is there, clones the template at
// the requested index of the level list and, one frame later, announces it. The road spans
// two or three frames: destruction of the old level, creation of the new one, the event.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "shared/ObjectList.h"
#include "shared/SharedObject.h"
#include "shared/Signal.h"

class LevelLoaderAsync final : public engine::Component {
  ENGINE_COMPONENT(LevelLoaderAsync, engine::Component)

public:
  engine::Ref<ObjectList> levelSet;
  engine::Ref<Signal> onLevelLoaded;
  engine::Ref<SharedObject> currentLevelObject;
  bool waitSignalBeforeLoad = false;
  int levelToLoad = 0;

  void StartLoadingLevel(int levelIndex);
  void LoadAfterSignal();

  static void describe(engine::TypeBuilder<LevelLoaderAsync>& t);

private:
  engine::Routine LoadLevel(int levelIndex);
};

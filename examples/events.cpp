// Shared events and variables: data assets that components share by name. A listener
// belongs to an owner and never outlives it; a variable's write is seen by every reader
// at once.
#include <cstdio>

#include "engine/binding/AssetStore.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "shared/IntSignal.h"
#include "shared/SharedBool.h"

// Listens to `requestLevel` while it lives and remembers the last level asked for.
class LevelLoader final : public engine::Component {
  ENGINE_COMPONENT(LevelLoader, engine::Component)

public:
  engine::Ref<IntSignal> requestLevel;
  engine::Ref<SharedBool> gameState;
  int loaded = -1;

  void onCreate() override { requestLevel->bind(*this, &LevelLoader::Load); }
  void Load(int level) {
    loaded = level;
    gameState->set(true);  // every reader of gameState sees this at once
  }
};

int main() {
  // --- Initialise ------------------------------------------------------------------------
  engine::AssetStore assets;  // one store for the whole run
  auto& requestLevel = assets.create<IntSignal>("requestLevel");
  auto& gameState = assets.create<SharedBool>("gameState");
  engine::World world;
  engine::SceneObject& manager = world.createObject("GameManager");
  auto& loader = manager.addComponent<LevelLoader>();
  loader.requestLevel = &requestLevel;
  loader.gameState = &gameState;
  world.frame();  // the scene starts: onCreate binds the listener

  // --- Update ----------------------------------------------------------------------------
  requestLevel.raise(3);  // listeners run inside the raise
  const int first = loader.loaded;
  manager.setActive(false);  // an inactive owner's listeners are skipped
  requestLevel.raise(4);
  const int whileInactive = loader.loaded;

  // --- Show what happened ----------------------------------------------------------------
  std::printf("loaded %d, then %d while inactive; gameState %s; %zu listener(s)\n", first,
              whileInactive, gameState.get() ? "true" : "false", requestLevel.listenerCount());
  if (first != 3 || whileInactive != 3 || !gameState.get()) return 1;

  // --- Shut down -------------------------------------------------------------------------
  // Destroying the owner drops its listener: the next raise calls nobody.
  world.destroy(manager);
  world.frame();
  requestLevel.raise(5);
  if (requestLevel.listenerCount() != 0) return 1;
  world.quit();
  return 0;
}

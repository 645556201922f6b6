// Scene data as a designer may get it wrong: loaded as templates (so that no component
// runs) into a world that knows every type of the game; a load either succeeds or says
// why, and leaves nothing behind when it fails.
#include <string>

#include "FuzzInput.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "level/WispTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silenceLog();
  registerWispTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::World world;
  engine::AssetStore assets;
  engine::SceneLoader loader(world, assets);
  const bool loaded = loader.loadText(fuzz::text(data, size), "scene.json", engine::LoadTarget::Templates);
  if (loaded == !loader.problems().empty()) fuzz::fail();
  world.frame();
  return 0;
}

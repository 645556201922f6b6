// Scene data: assets and objects written as JSON, loaded into a world and an asset store.
// Any field a type lists in describe() can be set from data, and references are names.
// A load either succeeds whole or changes nothing, and says what was wrong and where.
#include <cstdio>

#include "engine/core/TypeInfo.h"
#include "engine/scene/SceneLoader.h"
#include "shared/FixedFloat.h"
#include "shared/SharedKinds.h"

// A component that scene data can build: its fields are listed for the loader.
class Patrol final : public engine::Component {
  ENGINE_COMPONENT(Patrol, engine::Component)

public:
  engine::Ref<FixedFloat> speed;
  engine::Ref<engine::Transform> spot;

  static void describe(engine::TypeBuilder<Patrol>& t) { t.field("speed", &Patrol::speed).field("spot", &Patrol::spot); }
};

const char* kLevel = R"({
  "assets": [ { "asset": "FixedFloat", "name": "busterSpeed", "value": 2.5 } ],
  "objects": [
    { "name": "Level", "children": [
        { "name": "Spot", "position": [4, 0, 2] },
        { "name": "Buster", "rotation": [0, 90, 0],
          "components": [ { "component": "Patrol", "speed": "busterSpeed", "spot": "Level/Spot" } ] } ] }
  ]
})";

const char* kBroken = R"({ "objects": [ { "name": "Oops", "components": [ { "component": "Patrol", "sped": 3 } ] } ] })";

int main() {
  // --- Initialise ------------------------------------------------------------------------
  registerSharedKinds();                               // the game's asset kinds, by name
  engine::TypeRegistry::add(engine::typeOf<Patrol>());  // and this component
  engine::World world;
  engine::AssetStore assets;
  engine::SceneLoader loader(world, assets);

  // --- Update ----------------------------------------------------------------------------
  const bool loaded = loader.loadText(kLevel, "level.json", engine::LoadTarget::Scene);
  const bool brokenLoaded = loader.loadText(kBroken, "broken.json", engine::LoadTarget::Scene);
  world.frame();

  // --- Show what happened ----------------------------------------------------------------
  for (const engine::LoadProblem& p : loader.problems()) std::printf("problem: %s\n", p.text().c_str());
  const auto* patrol = world.findObjectOfType<Patrol>();
  if (!loaded || brokenLoaded || patrol == nullptr || world.findObject("Oops") != nullptr) return 1;
  const engine::Vec3 spot = patrol->spot->position();
  std::printf("the buster patrols at speed %.1f toward (%.0f, %.0f, %.0f), facing yaw %.0f\n", patrol->speed->get(),
              spot.x, spot.y, spot.z, patrol->transform().eulerAngles().y);
  if (patrol->speed->get() != 2.5f || spot != engine::Vec3(4, 0, 2)) return 1;

  // --- Shut down -------------------------------------------------------------------------
  world.quit();
  return 0;
}

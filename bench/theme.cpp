// The cost of applying a theme: one raise of the theme event reaching many setters of
// every kind through the scene's listener, as switching theme in the pause panel does,
// and how many allocations an application makes once the first one has set things up.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "theme/ImageThemeSetter.h"
#include "theme/MaterialThemeSetter.h"
#include "theme/MeshThemeSetter.h"
#include "theme/ParticleColorThemeSetter.h"
#include "theme/ShaderFloatThemeSetter.h"
#include "theme/SpriteThemeSetter.h"
#include "theme/ThemeSignal.h"
#include "theme/ThemeSignalListener.h"

namespace {
// Counts calls of the replaced operator new across the whole process, from any thread. Relaxed
// order is enough for a plain tally; a reading is useful only as a difference from an earlier one.
std::atomic<long> gAllocations{0};
}  // namespace

// A replacement has to stand at global scope, outside the unnamed namespace. The library's default
// array new calls it, so arrays are counted too; a direct malloc is not.
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null without having failed, which would then be thrown as bad_alloc, so
  // an empty request asks for one byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using engine::Ref;

// A scene of `count` setters (the six kinds in turn) and one listener calling them all,
// with two themes that hold every key the setters look up.
struct ThemedScene {
  engine::World world;
  engine::AssetStore assets;
  // These references are filled from assets during member initialisation, so they must stay
  // declared after it.
  ThemeSignal& changed = assets.create<ThemeSignal>("onThemeChanged");
  ThemeData& day = assets.create<ThemeData>("day");
  ThemeData& night = assets.create<ThemeData>("night");

  explicit ThemedScene(int count) {
    auto& sprite = assets.create<engine::Sprite>("moon");
    auto& material = assets.create<engine::Material>("stone");
    auto& mesh = assets.create<engine::Mesh>("round");
    // Both themes get the same objects and values. The 30 colour and float keys match the i % 30
    // that picks target ids below.
    for (ThemeData* t : {&day, &night}) {
      t->themeRefereceValues.add("sprite", Ref<engine::EngineObject>(sprite));
      t->themeRefereceValues.add("material", Ref<engine::EngineObject>(material));
      t->themeRefereceValues.add("mesh", Ref<engine::EngineObject>(mesh));
      for (int k = 0; k < 30; ++k) {
        t->themeColorValues.add("colour" + std::to_string(k), {0.1f * static_cast<float>(k % 10), 0.2f, 0.3f, 1.0f});
        t->themeFloatValues.add("float" + std::to_string(k), static_cast<float>(k));
      }
    }
    engine::SceneObject& wiring = world.createObject("Wiring");
    // Stays inactive until the listener has its event and every response, so that it is first
    // switched on complete.
    wiring.setActive(false);
    auto& listener = wiring.addComponent<ThemeSignalListener>();
    listener.event = Ref<ThemeSignal>(changed);
    for (int i = 0; i < count; ++i) {
      engine::SceneObject& o = world.createObject("Themed" + std::to_string(i));
      const std::string colour = "colour" + std::to_string(i % 30);
      BaseThemeSetter* setter = nullptr;
      // With 200 setters there are 33 full rounds and two left over: 34 images, 34 sprites and 33
      // of each other kind. As the key goes by i % 30, images only ever use colours 0, 6, 12, 18
      // and 24.
      switch (i % 6) {
        case 0: {
          auto& s = o.addComponent<ImageThemeSetter>();
          aim(s, "image", o.addComponent<engine::Image>());
          s.themeType = ImageThemeType::Color;
          s.targetId = colour;
          setter = &s;
          break;
        }
        case 1: {
          auto& s = o.addComponent<SpriteThemeSetter>();
          aim(s, "spriteRenderer", o.addComponent<engine::SpriteRenderer>());
          s.targetId = "sprite";
          setter = &s;
          break;
        }
        case 2: {
          auto& s = o.addComponent<MaterialThemeSetter>();
          // The base type is named because the field is taken to be a Ref to Renderer; deduction
          // would pick MeshRenderer and aim() would cast to the wrong Ref type.
          aim<engine::Renderer>(s, "targetRenderer", o.addComponent<engine::MeshRenderer>());
          s.targetId = "material";
          setter = &s;
          break;
        }
        case 3: {
          auto& s = o.addComponent<MeshThemeSetter>();
          aim(s, "meshFilter", o.addComponent<engine::MeshFilter>());
          s.targetId = "mesh";
          setter = &s;
          break;
        }
        case 4: {
          auto& s = o.addComponent<ParticleColorThemeSetter>();
          aim(s, "targetParticleSystem", o.addComponent<engine::ParticleSystem>());
          s.targetId = colour;
          setter = &s;
          break;
        }
        default: {
          auto& s = o.addComponent<ShaderFloatThemeSetter>();
          aim<engine::Renderer>(s, "targetRenderer", o.addComponent<engine::MeshRenderer>());
          s.shaderPropertyId = "_Glow";
          s.targetId = "float" + std::to_string(i % 30);
          setter = &s;
          break;
        }
      }
      listener.response.add(*setter, &BaseThemeSetter::ApplyTheme);
    }
    wiring.setActive(true);
    world.frame();
  }

  // Points a setter's private target at `target`, as scene data does by the field's name.
  template <class Target, class Setter, class Actual>
  static void aim(Setter& setter, const char* field, Actual& target) {
    // Needs the name of an existing field whose type is exactly a Ref to Target: the address comes
    // back untyped and the cast takes it at its word.
    const engine::FieldInfo* f = setter.typeInfo().findField(field);
    *static_cast<Ref<Target>*>(f->address(static_cast<void*>(&setter))) = Ref<Target>(target);
  }
  // For fields whose Ref has the component's own type: Target is taken from the argument and
  // passed on to the overload above.
  template <class Setter, class Actual>
  static void aim(Setter& setter, const char* field, Actual& target) {
    aim<Actual>(setter, field, target);
  }
};

void BM_ApplyThemeToSetters(benchmark::State& state) {
  ThemedScene scene(static_cast<int>(state.range(0)));
  const Ref<ThemeData> themes[2] = {Ref<ThemeData>(scene.day), Ref<ThemeData>(scene.night)};
  // The first application of each theme makes what the setters keep (own materials).
  scene.changed.raise(themes[0]);
  scene.changed.raise(themes[1]);
  int next = 0;
  // Read after both warm-up raises, so that allocations from building the scene and from the first
  // applications are left out.
  const long before = gAllocations.load();
  long applications = 0;
  for (auto _ : state) {
    scene.changed.raise(themes[next]);
    // Flips between 0 and 1. The warm-up ended on night and the loop starts with day, so no raise
    // repeats the theme before it.
    next ^= 1;
    ++applications;
  }
  state.counters["allocations per application"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(applications);
}
BENCHMARK(BM_ApplyThemeToSetters)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

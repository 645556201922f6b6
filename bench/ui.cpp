// Costs of the interface's per-frame pass: finding what lies under the pointer among many
// elements, and a whole frame while a finger is held (the pass looks under it every frame).
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace {

using engine::Vec2;

// A canvas with a grid of buttons, each with its image and a label child, as a menu
// screen has them (but many more).
struct Menu {
  explicit Menu(int count) {
    world.input().setScreenSize({1080, 2340});
    world.setInputBackend(&input);
    auto& canvas = world.createObject("Canvas").addComponent<engine::Canvas>();
    for (int i = 0; i < count; ++i) {
      engine::SceneObject& o = world.createObject("Button", &canvas.transform());
      auto& rect = engine::RectTransform::on(o);
      rect.setSizeDelta({30, 30});
      rect.setAnchoredPosition({static_cast<float>(i % 10) * 34.0f - 170.0f, static_cast<float>(i / 10) * 34.0f - 380.0f});
      o.addComponent<engine::Image>();
      o.addComponent<engine::Button>();
      engine::RectTransform::on(world.createObject("Label", &o.transform())).setSizeDelta({30, 10});
    }
    world.frame();
  }
  engine::World world;
  engine::ScriptedInput input;
};

void BM_ButtonUnderThePointer(benchmark::State& state) {
  Menu menu(static_cast<int>(state.range(0)));
  auto& ui = menu.world.service<engine::UiService>();
  const Vec2 empty{5.0f, 5.0f};  // misses every element: the whole list is tried
  for (auto _ : state) benchmark::DoNotOptimize(ui.buttonAt(empty));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ButtonUnderThePointer)->Arg(20)->Arg(200)->Complexity();

void BM_FrameWithAFingerHeld(benchmark::State& state) {
  Menu menu(static_cast<int>(state.range(0)));
  menu.input.press({540, 1170});
  menu.world.frame();
  for (auto _ : state) menu.world.frame();
}
BENCHMARK(BM_FrameWithAFingerHeld)->Arg(20)->Arg(200);

}  // namespace

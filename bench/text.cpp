// Costs of interface text: measuring a label (what layout code asks for), placing a
// label's glyphs as the painter does every frame, wrapping and best fit, and reading the
// baked atlas at start (against baking the font, which a missing atlas costs).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/text/FontAtlas.h"
#include "engine/text/FontBaker.h"
#include "engine/text/FontLoader.h"
#include "engine/text/TextLayout.h"

namespace {

using engine::FontAtlas;
using engine::TextLayout;
using engine::TextLayoutSettings;

const FontAtlas& font() {
  static const std::optional<FontAtlas> baked = [] {
    std::string error;
    std::optional<FontAtlas> f = engine::FontBaker::bakeFile(engine::FontLoader::kSystemFont, {}, error);
    if (!f) std::fprintf(stderr, "bench_text: %s\n", error.c_str());
    return f;
  }();
  if (!baked) std::abort();
  return *baked;
}

constexpr const char* kCaption = "Tap to fight the reaper!";

void BM_MeasureLabel(benchmark::State& state) {
  const FontAtlas& f = font();
  for (auto _ : state) benchmark::DoNotOptimize(TextLayout::measure(f, kCaption, 30.0f));
  state.SetItemsProcessed(state.iterations() * 24);  // characters
}
BENCHMARK(BM_MeasureLabel);

void BM_PlaceLabel(benchmark::State& state) {
  const FontAtlas& f = font();
  TextLayoutSettings s;
  s.size = 30.0f;
  s.box = {-160.0f, -32.0f, 320.0f, 64.0f};
  s.horizontal = TextLayoutSettings::Horizontal::Center;
  s.vertical = TextLayoutSettings::Vertical::Middle;
  s.wrap = state.range(0) != 0;
  s.bestFit = state.range(1) != 0;
  s.minSize = 10.0f;
  s.maxSize = 60.0f;
  for (auto _ : state) benchmark::DoNotOptimize(TextLayout::place(f, kCaption, s));
}
BENCHMARK(BM_PlaceLabel)->ArgNames({"wrap", "bestFit"})->Args({0, 0})->Args({1, 0})->Args({1, 1});

void BM_ReadAtlas(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = font().encode();
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(FontAtlas::decode(bytes, error));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadAtlas)->Unit(benchmark::kMillisecond);

void BM_BakeFont(benchmark::State& state) {
  std::string error;
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::FontBaker::bakeFile(engine::FontLoader::kSystemFont, {}, error));
}
BENCHMARK(BM_BakeFont)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// bake-font: bakes a TrueType font into a distance-field atlas file, which the game reads
// instead of the font (the browser build ships the atlas alone).
//   bake-font [--font FILE.ttf] [--name NAME] [--em PIXELS] [--padding PIXELS] [--step N] OUT.atlas
// Defaults: the system's DejaVu Sans Bold, named DejaVuSans-Bold, 40 pixels per em, 5
// pixels of field, the field's values in steps of 1. Exit status 0 when written, 1 when
// the font or the file failed, 2 for a wrong command line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/FontAtlas.h"
#include "engine/text/FontBaker.h"
#include "engine/text/FontLoader.h"

namespace {

constexpr const char* kUsage =
    "usage: bake-font [--font FILE.ttf] [--name NAME] [--em PIXELS] [--padding PIXELS] [--step N] OUT.atlas\n";

std::optional<float> number(const std::string& text) {
  char* end = nullptr;
  const float v = std::strtof(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
  return v;
}

std::size_t composites(const engine::FontAtlas& atlas) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < atlas.glyphs().size(); ++i) n += !atlas.components(static_cast<int>(i)).empty();
  return n;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "bake-font: %s\n%s", message.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string font = engine::FontLoader::kSystemFont;
  std::string out;
  engine::FontBakeSettings settings;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--font" || a == "--name" || a == "--em" || a == "--padding" || a == "--step") {
      if (!hasValue) return fail(a + " needs a value");
      const std::string& v = args[++i];
      if (a == "--font") font = v;
      else if (a == "--name") settings.name = v;
      else {
        const std::optional<float> n = number(v);
        if (!n) return fail(a + " takes a number, not '" + v + "'");
        if (a == "--em") settings.emPixels = *n;
        else if (a == "--padding") settings.padding = static_cast<int>(*n);
        else settings.fieldStep = static_cast<int>(*n);
      }
    } else if (!a.empty() && a[0] == '-') {
      return fail("unknown option " + a);
    } else if (out.empty()) {
      out = a;
    } else {
      return fail("one output file only (got '" + out + "' and '" + a + "')");
    }
  }
  if (out.empty()) return fail("no output file");

  const auto start = std::chrono::steady_clock::now();
  std::string error;
  const std::optional<engine::FontAtlas> atlas = engine::FontBaker::bakeFile(font, settings, error);
  if (!atlas) {
    std::fprintf(stderr, "bake-font: %s\n", error.c_str());
    return 1;
  }
  const auto baked = std::chrono::steady_clock::now();
  if (!atlas->save(out, error)) {
    std::fprintf(stderr, "bake-font: %s\n", error.c_str());
    return 1;
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(baked - start).count();
  std::printf("%s: %zu glyphs (%zu of them drawn as %zu components, with %zu pieces), %zu kerning pairs, %dx%d atlas, "
              "%zu bytes, baked in %lld ms\n",
              out.c_str(), atlas->glyphs().size(), composites(*atlas), atlas->components().size(),
              atlas->pieces().size(), atlas->kerning().size(), atlas->width(), atlas->height(),
              atlas->encode().size(), static_cast<long long>(ms));
  return 0;
}

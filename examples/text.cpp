// Text: measuring interface labels and placing their glyphs. A monospace stand-in answers
// until the real fonts are installed; then the same call measures with the font that is
// drawn. Sizes are canvas units, so they compare with UI rectangle sizes directly.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/text/FontLoader.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"

int main() {
  // --- Initialise ------------------------------------------------------------------------
  using namespace engine;
  const Vec2 standIn = TextRenderer::current().measure("Default", "level 12", 20.0f);  // 0.6 x 20 a character
  // data/fonts (found through WISP_SOURCE_DIR when run by ctest), else the system's font.
  FontLoader::Result fonts = FontLoader::load(FontLoader::defaultFolder());
  for (const std::string& problem : fonts.problems) std::printf("font problem: %s\n", problem.c_str());
  if (!fonts.renderer) return 1;
  const TextRenderer* previous = TextRenderer::install(fonts.renderer.get());

  // --- Update ----------------------------------------------------------------------------
  const Vec2 real = TextRenderer::current().measure("Default", "level 12", 20.0f);
  TextLayoutSettings settings;
  settings.box = {0.0f, 0.0f, 120.0f, 100.0f};
  settings.size = 20.0f;
  settings.wrap = true;  // "tap to continue" does not fit 120 units on one line
  settings.horizontal = TextLayoutSettings::Horizontal::Center;
  const TextLayout layout = TextLayout::place(fonts.renderer->defaultFont(), "tap to continue", settings);
  unsigned lines = 0;
  for (const PlacedGlyph& g : layout.glyphs) lines = std::max(lines, g.line + 1);

  // --- Show what happened ----------------------------------------------------------------
  std::printf("\"level 12\" at 20: stand-in %.0f x %.0f, real font %.1f x %.1f\n", standIn.x, standIn.y, real.x,
              real.y);
  std::printf("\"tap to continue\" in a 120-unit box: %zu glyphs on %u lines\n", layout.glyphs.size(), lines);
  if (std::abs(standIn.x - 96.0f) > 1e-3f || std::abs(standIn.y - 24.0f) > 1e-3f) return 1;
  if (real.x <= 0.0f || real.x == standIn.x || layout.glyphs.size() != 13 || lines < 2) return 1;

  // --- Shut down -------------------------------------------------------------------------
  TextRenderer::install(previous);  // before the loaded fonts go
  return 0;
}

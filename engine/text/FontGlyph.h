#pragma once
// One glyph of a FontAtlas: its code point, its advance (font units) and its distance
// field's place in the atlas picture and around the pen (pixels of the bake).
#include <cstdint>

namespace engine {

struct FontGlyph {
  char32_t codepoint = 0;
  std::int16_t advance = 0;  // font units
  // The picture's top-left corner from the pen on the baseline, in pixels, y downwards.
  std::int16_t offsetX = 0;
  std::int16_t offsetY = 0;
  // The picture in the atlas, in pixels, rows from the top; 0 × 0 for blanks (space).
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;

  friend bool operator==(const FontGlyph&, const FontGlyph&) = default;
};

}  // namespace engine

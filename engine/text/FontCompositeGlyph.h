#pragma once
// Reads a TrueType glyph that the font builds of other glyphs (most accented letters: the
// letter and the accent, each moved by an offset) as its parts, so that the baker can keep
// each part's picture once instead of a picture per letter.
//
//   std::span<const std::uint8_t> outline = check.outline(ttf, glyphIndex);
//   for (const FontCompositeGlyph::Part& p : FontCompositeGlyph::parts(outline)) { ... }
//
// Only parts placed by an offset alone are taken: a glyph whose parts are scaled, turned or
// placed by matching points gives no parts (it is baked as a picture of its own), and so do
// a glyph with an outline of its own, a blank and a cut record.
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class FontCompositeGlyph {
public:
  struct Part {
    int glyph = 0;  // the part's glyph index in the font
    int x = 0;      // its offset, in font units, y up
    int y = 0;
  };

  static std::vector<Part> parts(std::span<const std::uint8_t> outline);
};

}  // namespace engine

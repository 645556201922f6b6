#pragma once
// One part of a glyph that the font builds of other glyphs (an accented letter: its letter
// and its accent, each at an offset). The atlas keeps each part's picture once, however
// many letters use it, and a label draws such a glyph as one quad per component.
#include <cstdint>

namespace engine {

struct FontComponent {
  std::uint16_t glyph = 0;    // the glyph it is part of (an index into the atlas's glyphs)
  // Whose picture it shows: a glyph's index, or, from the number of glyphs on, a piece's
  // (the atlas's pictures that have no code point of their own, such as a capital's accent).
  std::uint16_t picture = 0;
  // From the glyph's pen on the baseline, in font units, y up.
  std::int16_t x = 0;
  std::int16_t y = 0;

  friend bool operator==(const FontComponent&, const FontComponent&) = default;
};

}  // namespace engine

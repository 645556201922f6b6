#pragma once
// The checks a TrueType file passes before the font reader may look at it: a single font
// (not a collection) with TrueType outlines, whose table directory, character maps and
// glyph locations all lie inside the file. The reader itself trusts offsets, so a file cut
// short or overwritten would otherwise make it read outside the buffer.
//
// What this does not do is walk every outline's points or the glyph positioning table's
// inner lists: a font damaged inside those tables can still come out as odd shapes or odd
// kerning. The game reads only the font it ships (or the system's copy of it); a font
// from elsewhere is better baked once with tools/bake-font than read at start.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class FontFileCheck {
public:
  // Empty with the reason in `error` when the file fails a check.
  static std::optional<FontFileCheck> check(std::span<const std::uint8_t> ttf, std::string& error);

  std::uint16_t unitsPerEm() const { return unitsPerEm_; }
  std::uint16_t glyphCount() const { return glyphCount_; }
  // Whether the glyph exists and its outline (as the glyph locations give it) lies inside
  // the glyph table.
  bool outlineInside(int glyphIndex) const;
  // The glyph's outline record in `ttf` (the file this checked); empty for a blank or a
  // glyph whose outline does not lie inside.
  std::span<const std::uint8_t> outline(std::span<const std::uint8_t> ttf, int glyphIndex) const;

private:
  std::uint16_t unitsPerEm_ = 0;
  std::uint16_t glyphCount_ = 0;
  std::vector<std::uint32_t> locations_;  // glyphCount + 1 offsets into the glyph table
  std::uint32_t glyphTableOffset_ = 0;
  std::uint32_t glyphTableLength_ = 0;
};

}  // namespace engine

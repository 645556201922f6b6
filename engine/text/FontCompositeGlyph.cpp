#include "engine/text/FontCompositeGlyph.h"

namespace engine {

namespace {

// The component record's flags (the TrueType glyph table's).
constexpr std::uint16_t kArgsAreWords = 0x0001;
constexpr std::uint16_t kArgsAreOffsets = 0x0002;
constexpr std::uint16_t kScale = 0x0008;
constexpr std::uint16_t kMoreComponents = 0x0020;
constexpr std::uint16_t kXyScale = 0x0040;
constexpr std::uint16_t kTwoByTwo = 0x0080;
constexpr std::size_t kGlyphHeaderSize = 10;  // contour count and bounding box
// A real accented letter has two or three parts; a record of more is not worth taking apart.
constexpr std::size_t kMostParts = 16;

}  // namespace

std::vector<FontCompositeGlyph::Part> FontCompositeGlyph::parts(std::span<const std::uint8_t> outline) {
  const auto u16 = [&](std::size_t at) {
    return static_cast<std::uint16_t>((outline[at] << 8U) | outline[at + 1]);
  };
  // A negative contour count marks a glyph made of others.
  if (outline.size() < kGlyphHeaderSize || static_cast<std::int16_t>(u16(0)) >= 0) return {};
  std::vector<Part> out;
  std::size_t at = kGlyphHeaderSize;
  for (;;) {
    if (at + 4 > outline.size() || out.size() == kMostParts) return {};
    const std::uint16_t flags = u16(at);
    Part part;
    part.glyph = u16(at + 2);
    at += 4;
    if ((flags & kArgsAreOffsets) == 0 || (flags & (kScale | kXyScale | kTwoByTwo)) != 0) return {};
    if ((flags & kArgsAreWords) != 0) {
      if (at + 4 > outline.size()) return {};
      part.x = static_cast<std::int16_t>(u16(at));
      part.y = static_cast<std::int16_t>(u16(at + 2));
      at += 4;
    } else {
      if (at + 2 > outline.size()) return {};
      part.x = static_cast<std::int8_t>(outline[at]);
      part.y = static_cast<std::int8_t>(outline[at + 1]);
      at += 2;
    }
    out.push_back(part);
    if ((flags & kMoreComponents) == 0) return out;
  }
}

}  // namespace engine

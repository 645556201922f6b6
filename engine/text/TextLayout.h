#pragma once
// Places the glyphs of a label: lines broken at '\n' (and, when asked, wrapped at spaces
// to the box's width), each line aligned in the box, the block of lines aligned
// vertically, kerning between neighbours. Measuring is the same walk without the box, so
// what is measured is what is drawn.
//
//   TextLayoutSettings s;
//   s.size = 44.0f;
//   s.box = {-130, -45, 260, 90};                  // the label's rectangle, y up
//   s.horizontal = TextLayoutSettings::Horizontal::Center;
//   s.vertical = TextLayoutSettings::Vertical::Middle;
//   TextLayout layout = TextLayout::place(font, "Retry", s);
//   for (const PlacedGlyph& g : layout.glyphs) { /* g.quad, g.uv */ }
//
// Metrics: a line is lineHeight × size × lineSpacing high; its baseline sits ascent × size
// below its top (half of any extra spacing above that). A line is as wide as its advances
// and kerning add up to. Wrapping breaks after a run of spaces (which it drops at the
// break) and breaks a word that is wider than the box alone between characters. Control
// characters other than '\n' take no room, '\t' counts as a space. Sizes that are not
// positive numbers place nothing.
//
// Best fit takes the largest whole size from minSize to maxSize at which the lines fit the
// box (with wrapping, if on, without breaking a word), or minSize when none does. Truncating drops the lines that
// do not fit the box's height whole.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/TextRect.h"

namespace engine {

struct TextLayoutSettings {
  enum class Horizontal { Left, Center, Right };
  enum class Vertical { Top, Middle, Bottom };

  float size = 14.0f;
  TextRect box;
  Horizontal horizontal = Horizontal::Left;
  Vertical vertical = Vertical::Top;
  float lineSpacing = 1.0f;
  bool wrap = false;      // break lines that are wider than the box
  bool truncate = false;  // drop lines that do not fit the box's height
  bool bestFit = false;
  float minSize = 10.0f;
  float maxSize = 40.0f;
};

struct PlacedGlyph {
  TextRect quad;                // where the distance field goes, in the box's space
  std::array<float, 4> uv{};    // its texture coordinates: min u, min v, max u, max v
  char32_t codepoint = 0;
  std::uint32_t line = 0;
};

struct TextLayout {
  // Blanks (spaces) have none; a glyph the font builds of others (an accented letter) has
  // one per component, each with the glyph's code point.
  std::vector<PlacedGlyph> glyphs;
  // Each line's box: from its start to its advance, from its top to its bottom.
  std::vector<TextRect> lines;
  float size = 0.0f;  // the size used (best fit's choice)
  Vec2 extent{0.0f};  // the widest line and the height of the lines placed

  static TextLayout place(const FontAtlas& font, std::string_view text, const TextLayoutSettings& settings);
  // The widest line and the height of all lines at this size, unwrapped.
  static Vec2 measure(const FontAtlas& font, std::string_view text, float size);
};

}  // namespace engine

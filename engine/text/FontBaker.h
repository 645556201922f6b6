#pragma once
// Bakes a TrueType font into a FontAtlas: a signed distance field per glyph, packed into
// one picture, with advances, kerning and vertical metrics. Taking a few hundred
// milliseconds for the default set, it is done once (tools/bake-font writes the result)
// or at start when no baked atlas is at hand.
//
//   std::vector<std::uint8_t> ttf = ...;            // the font file's bytes
//   std::string error;
//   std::optional<FontAtlas> atlas = FontBaker::bake(ttf, FontBakeSettings{}, error);
//
// Fonts are checked before they are read: a file that is not a TrueType font, is cut
// short, or whose tables or glyph outlines point outside it is refused with an error.
// Code points the font has no glyph for are left out (the atlas falls back to U+FFFD).
// Glyphs the font builds of others are kept as components (see FontAtlas.h) when their
// parts are placed by offsets alone.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/text/FontAtlas.h"

namespace engine {

struct FontBakeSettings {
  std::string name = "DejaVuSans-Bold";
  // Pixels per em of the distance fields: enough that capitals stay sharp-cornered when
  // drawn several times larger.
  float emPixels = 40.0f;
  // Pixels of field around each outline: how far outlines can be grown or softened.
  int padding = 5;
  // The field's values are kept in steps of this size: a power of two up to 32, so that
  // the edge's value (128) stays exact. Only the edge's neighbourhood is ever drawn; at 4
  // pixels of padding a step of 4 is an eighth of a pixel of distance and moves the edge
  // by a sixteenth of an atlas pixel at most, and the atlas compresses to three quarters,
  // since values in steps repeat far more often.
  int fieldStep = 1;
  int atlasWidth = 512;
  // Glyphs the font builds of others (most accented letters) are kept as those parts, each
  // part's picture once (the letter's own, or a piece for an accent without a code point);
  // off, each gets a picture of its own. Either way they look the same.
  bool composites = true;
  std::vector<char32_t> codepoints = defaultCodepoints();

  // Printable ASCII, Latin-1's printable half, and the punctuation and symbols interface
  // text uses (dashes, curly quotes, bullet, ellipsis, euro, arrows, star, heart, check
  // marks, U+FFFD).
  static std::vector<char32_t> defaultCodepoints();
};

class FontBaker {
public:
  static std::optional<FontAtlas> bake(std::span<const std::uint8_t> ttf, const FontBakeSettings& settings,
                                       std::string& error);
  // Reads and bakes a font file; `error` names the file.
  static std::optional<FontAtlas> bakeFile(const std::string& path, const FontBakeSettings& settings,
                                           std::string& error);
};

}  // namespace engine

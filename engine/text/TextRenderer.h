#pragma once
// The text service: measures the text of interface labels and holds the fonts they are
// drawn with.
//
// Sizes are in canvas units: a label of font size 14 is measured as if one unit were one
// pixel of a canvas at scale 1, so results can be compared with UI rectangle sizes directly.
//
// measure() gives the widest line and the height of all lines. See examples/text.cpp.
//
// Two renderers answer:
// - The monospace stand-in (MonospaceTextRenderer), the default until another is
//   installed: every character (UTF-8 code point) advances 0.6 × size and every line is
//   1.2 × size high, so layout code and tests get stable, easy numbers. It has no fonts.
// - FontTextRenderer: TrueType fonts baked into distance-field atlases (FontAtlas,
//   FontBaker), with real advances, kerning and line heights; every font name maps to the
//   default font (DejaVu Sans Bold) unless a font of that name was added. FontLoader makes
//   one from the game's fonts folder (data/fonts/<name>.atlas, else <name>.ttf baked at
//   start). The GL interface painter installs it when it starts, so what is measured is
//   what it draws.
// Placing glyphs in a label's box (alignment, wrapping, best fit) is TextLayout's.
//
// Lines are separated by '\n'; empty text measures (0, 0). A size that is not a positive
// number measures as 0.
#include <string_view>

#include "engine/math/Types.h"

namespace engine {

class FontAtlas;

class TextRenderer {
public:
  virtual ~TextRenderer() = default;

  // Width of the widest line and height of all lines of `text` at font size `size`.
  virtual Vec2 measure(std::string_view fontName, std::string_view text, float size) const = 0;
  // The font a name is drawn with, or null when this renderer has no fonts (the stand-in).
  virtual const FontAtlas* atlas(std::string_view fontName) const;

  // The installed renderer, or the monospace stand-in.
  static const TextRenderer& current();
  // Installs a renderer (not owned; null goes back to the stand-in). Returns the previous
  // one, null when that was the stand-in.
  static const TextRenderer* install(const TextRenderer* renderer);

protected:
  TextRenderer() = default;
  TextRenderer(const TextRenderer&) = default;
  TextRenderer& operator=(const TextRenderer&) = default;
};

}  // namespace engine

#pragma once
// Measures (and, once drawing exists, draws) the text of interface labels.
//
// Sizes are in canvas units: a label of font size 14 is measured as if one unit were one
// pixel of a canvas at scale 1, so results can be compared with UI rectangle sizes directly.
//
//   Vec2 box = engine::TextRenderer::current().measure("LiberationSans", "level 12", 14.0f);
//   // box.x: the widest line, box.y: the height of all lines
//
// Until the app installs a font-based renderer, a monospace stand-in answers: every
// character (UTF-8 code point) advances 0.6 × size and every line is 1.2 × size high, so
// layout code and tests get stable, easy numbers. Lines are separated by '\n'; empty text
// measures (0, 0). A size that is not a positive number measures as 0.
#include <string_view>

#include "engine/math/Types.h"

namespace engine {

class TextRenderer {
public:
  virtual ~TextRenderer() = default;

  // Width of the widest line and height of all lines of `text` at font size `size`.
  virtual Vec2 measure(std::string_view fontName, std::string_view text, float size) const = 0;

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

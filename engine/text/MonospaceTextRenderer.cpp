/*
 * Measures text by counting the characters of each line and scaling the longest count and the
 * number of lines by fixed factors; the font name is ignored.
 */
#include "engine/text/MonospaceTextRenderer.h"

#include <algorithm>
#include <cstddef>

namespace engine {

Vec2 MonospaceTextRenderer::measure(std::string_view, std::string_view text, float size) const {
  // NaN fails this test too.
  if (!(size > 0.0f) || text.empty()) return Vec2(0.0f);
  std::size_t lines = 1;
  std::size_t widest = 0;
  std::size_t current = 0;
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '\n') {
      widest = std::max(widest, current);
      current = 0;
      ++lines;
    } else if ((byte & 0xC0U) != 0x80U) {  // continuation bytes belong to the previous character
      ++current;
    }
  }
  // The last line has no '\n' to close it. "ab\nabc" at size 10 measures 18 by 24.
  widest = std::max(widest, current);
  return {static_cast<float>(widest) * kAdvance * size, static_cast<float>(lines) * kLineHeight * size};
}

}  // namespace engine

/*
 * Keeps atlases by name and measures text with the one a name resolves to.
 */
#include "engine/text/FontTextRenderer.h"

#include "engine/text/TextLayout.h"

namespace engine {

void FontTextRenderer::add(const std::string& name, FontAtlas font) { named_.insert_or_assign(name, std::move(font)); }

// The map's transparent comparator lets a string_view be looked up without building a string.
const FontAtlas& FontTextRenderer::font(std::string_view name) const {
  const auto it = named_.find(name);
  return it != named_.end() ? it->second : default_;
}

Vec2 FontTextRenderer::measure(std::string_view fontName, std::string_view text, float size) const {
  return TextLayout::measure(font(fontName), text, size);
}

}  // namespace engine

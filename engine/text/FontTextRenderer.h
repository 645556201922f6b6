#pragma once
// Text measured with baked TrueType fonts (see TextRenderer.h): a default font, and fonts
// of their own for the names that have one.
//
//   FontTextRenderer fonts(std::move(dejaVuBold));
//   fonts.add("Title", std::move(titleFont));        // "Title" labels use it
//   TextRenderer::install(&fonts);
//   const FontAtlas& f = fonts.font("Default");      // any other name: the default font
#include <map>
#include <string>
#include <string_view>

#include "engine/text/FontAtlas.h"
#include "engine/text/TextRenderer.h"

namespace engine {

class FontTextRenderer final : public TextRenderer {
public:
  explicit FontTextRenderer(FontAtlas defaultFont) : default_(std::move(defaultFont)) {}

  // A font for one name (replacing what that name had).
  void add(const std::string& name, FontAtlas font);
  const FontAtlas& font(std::string_view name) const;
  const FontAtlas& defaultFont() const { return default_; }
  std::size_t namedFonts() const { return named_.size(); }

  Vec2 measure(std::string_view fontName, std::string_view text, float size) const override;
  const FontAtlas* atlas(std::string_view fontName) const override { return &font(fontName); }

private:
  FontAtlas default_;
  std::map<std::string, FontAtlas, std::less<>> named_;
};

}  // namespace engine

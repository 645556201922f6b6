#pragma once
// The stand-in text renderer: every character is as wide as every other. See TextRenderer.h.
#include "engine/text/TextRenderer.h"

namespace engine {

class MonospaceTextRenderer final : public TextRenderer {
public:
  static constexpr float kAdvance = 0.6f;     // character width per unit of size
  static constexpr float kLineHeight = 1.2f;  // line height per unit of size

  Vec2 measure(std::string_view fontName, std::string_view text, float size) const override;
};

}  // namespace engine

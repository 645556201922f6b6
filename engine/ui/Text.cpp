/*
 * Turns a label's fields and rectangle into laid-out text. layoutSettings gathers the box,
 * alignment, overflow and size options for TextLayout::place; the layout overload without a font
 * first looks up the atlas by fontName and gives nothing if there is none. Settings are built anew
 * on each call, so a changed field or rectangle shows in the next layout.
 */
#include "engine/ui/Text.h"

#include "engine/core/SceneObject.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Alignments not listed fall to Left, just as verticalOf falls to Top.
TextLayoutSettings::Horizontal horizontalOf(Text::Alignment a) {
  switch (a) {
    case Text::Alignment::UpperCenter:
    case Text::Alignment::MiddleCenter:
    case Text::Alignment::LowerCenter: return TextLayoutSettings::Horizontal::Center;
    case Text::Alignment::UpperRight:
    case Text::Alignment::MiddleRight:
    case Text::Alignment::LowerRight: return TextLayoutSettings::Horizontal::Right;
    default: return TextLayoutSettings::Horizontal::Left;
  }
}

TextLayoutSettings::Vertical verticalOf(Text::Alignment a) {
  switch (a) {
    case Text::Alignment::MiddleLeft:
    case Text::Alignment::MiddleCenter:
    case Text::Alignment::MiddleRight: return TextLayoutSettings::Vertical::Middle;
    case Text::Alignment::LowerLeft:
    case Text::Alignment::LowerCenter:
    case Text::Alignment::LowerRight: return TextLayoutSettings::Vertical::Bottom;
    default: return TextLayoutSettings::Vertical::Top;
  }
}

}  // namespace

// Depends on font, text and size alone: the rectangle, wrapping, line spacing and best fit are not
// passed on.
Vec2 Text::preferredSize() const { return TextRenderer::current().measure(fontName, text, fontSize); }

TextLayoutSettings Text::layoutSettings() const {
  const Rect r = rectTransform().rect();
  TextLayoutSettings s;
  s.size = fontSize;
  // The box is in local space around the pivot: 100 × 100 with a centre pivot starts at (-50,
  // -50).
  s.box = {r.x, r.y, r.width, r.height};
  s.horizontal = horizontalOf(alignment);
  s.vertical = verticalOf(alignment);
  s.lineSpacing = lineSpacing;
  s.wrap = horizontalOverflow == HorizontalOverflow::Wrap;
  s.truncate = verticalOverflow == VerticalOverflow::Truncate;
  s.bestFit = bestFit;
  s.minSize = minSize;
  s.maxSize = maxSize;
  return s;
}

TextLayout Text::layout(const FontAtlas& font) const { return TextLayout::place(font, text, layoutSettings()); }

std::optional<TextLayout> Text::layout() const {
  const FontAtlas* font = TextRenderer::current().atlas(fontName);
  if (font == nullptr) return std::nullopt;
  return layout(*font);
}

RectTransform& Text::rectTransform() { return RectTransform::on(object()); }

// Though const, this adds the rectangle to the object when it has none.
const RectTransform& Text::rectTransform() const { return RectTransform::on(object()); }

void Text::onCreate() { RectTransform::on(object()); }

}  // namespace engine

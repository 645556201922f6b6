#pragma once
// A text label on the interface: text in a colour, a font and a size, aligned in its
// RectTransform, and what it does with text that does not fit. Measuring goes through the
// installed text renderer (engine/text/); placing the glyphs through TextLayout, the same
// way for drawing and for measuring.
//
//   auto& label = object.addComponent<Text>();    // adds the object's RectTransform
//   label.text = "Tap to fight the reaper!";
//   label.color = Color::black();
//   label.fontSize = 32;
//   label.alignment = Text::Alignment::MiddleCenter;
//   label.horizontalOverflow = Text::HorizontalOverflow::Wrap;   // break at spaces
//   label.verticalOverflow = Text::VerticalOverflow::Truncate;   // drop lines below the box
//   label.bestFit = true;                          // the largest size from minSize to maxSize
//   label.minSize = 18;                            //   that fits the box (fontSize is then
//   label.maxSize = 32;                            //   not used)
//   Vec2 box = label.preferredSize();              // canvas units, unwrapped at fontSize
//   std::optional<TextLayout> placed = label.layout();   // as it is drawn
//
// Overflow: a label that overflows horizontally keeps each line whole however wide; one
// that wraps breaks lines at spaces to the rectangle's width (a word wider than the whole
// rectangle between characters). Vertically, overflow places every line, truncate only
// those that fit the rectangle's height whole. Best fit chooses whole sizes and falls back
// to minSize when nothing fits, so a label that must always fit needs a minSize small
// enough for its longest text.
//
// Labels do not take the pointer: a press on a label goes to what lies beneath it.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/text/TextLayout.h"

namespace engine {

class FontAtlas;
class RectTransform;

class Text final : public Component {
  ENGINE_COMPONENT(Text, Component)

public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };
  enum class HorizontalOverflow { Overflow, Wrap };
  enum class VerticalOverflow { Overflow, Truncate };

  std::string text;
  Color color = Color::black();
  float fontSize = 14.0f;  // canvas units
  Alignment alignment = Alignment::UpperLeft;
  std::string fontName = "Default";
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Overflow;
  VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
  bool bestFit = false;
  float minSize = 10.0f;  // best fit's range, canvas units
  float maxSize = 40.0f;
  float lineSpacing = 1.0f;  // times the font's line height

  // The size the text takes at its font size, from the installed text renderer.
  Vec2 preferredSize() const;
  // How the label asks TextLayout to place its text in its rectangle (in the rectangle's
  // own space).
  TextLayoutSettings layoutSettings() const;
  // The glyphs as they are drawn, with this font or the installed renderer's for the
  // label's font name; empty when there is no font (the monospace stand-in has none).
  std::optional<TextLayout> layout() const;
  TextLayout layout(const FontAtlas& font) const;

  RectTransform& rectTransform();
  const RectTransform& rectTransform() const;

  void onCreate() override;

  static void describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("fontName", &Text::fontName)
        .field("horizontalOverflow", &Text::horizontalOverflow)
        .field("verticalOverflow", &Text::verticalOverflow)
        .field("bestFit", &Text::bestFit)
        .field("minSize", &Text::minSize)
        .field("maxSize", &Text::maxSize)
        .field("lineSpacing", &Text::lineSpacing);
  }
};

}  // namespace engine

#pragma once
// A text label on the interface: text in a colour, a font and a size, aligned in its
// RectTransform. Measuring goes through the installed text renderer (engine/text/).
//
//   auto& label = object.addComponent<Text>();    // adds the object's RectTransform
//   label.text = "level 12";
//   label.color = Color::black();
//   label.fontSize = 32;
//   label.alignment = Text::Alignment::MiddleCenter;
//   Vec2 box = label.preferredSize();              // canvas units
//
// Labels do not take the pointer: a press on a label goes to what lies beneath it.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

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

  std::string text;
  Color color = Color::black();
  float fontSize = 14.0f;  // canvas units
  Alignment alignment = Alignment::UpperLeft;
  std::string fontName = "Default";

  // The size the text takes at its font size, from the installed text renderer.
  Vec2 preferredSize() const;

  RectTransform& rectTransform();

  void onCreate() override;

  static void describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("color", &Text::color)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("fontName", &Text::fontName);
  }
};

}  // namespace engine

#pragma once
// A picture on the interface: a sprite tinted by a colour, filling its RectTransform.
//
//   auto& bar = object.addComponent<Image>();     // adds the object's RectTransform
//   bar.sprite = &barSprite;
//   bar.color = {1, 0, 0, 1};
//   bar.type = Image::Type::Filled;
//   bar.setFillAmount(bar.fillAmount() - 0.1f);   // kept within 0..1
//   icon.setNativeSize();                         // the sprite's size in pixels
//
// Filled images show the left fillAmount of their rectangle (and of the sprite): a
// horizontal fill from the left. `material` is shared, not copied: what is written on it
// shows on every image that uses it; without one the default interface material draws.
//
// An image on an active object with the component enabled is drawn, and, when
// raycastTarget is set (the default), it takes the pointer: a press on it goes to the
// nearest button on its object or above it, or to nothing, but never to a button beneath
// it. Buttons put their state's sprite and tint over the image's own (overrideSprite and
// tint) without touching `sprite` and `color`.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

class Image final : public Component {
  ENGINE_COMPONENT(Image, Component)

public:
  enum class Type { Simple, Filled };

  Ref<Sprite> sprite;
  Color color = Color::white();
  Ref<Material> material;
  Type type = Type::Simple;
  bool raycastTarget = true;

  float fillAmount() const { return fillAmount_; }
  // Kept within 0..1; a value that is not a number is refused with a warning.
  void setFillAmount(float amount);

  // Sizes the rectangle to the shown sprite's native size in pixels, as a fixed size (the
  // anchors are brought together at anchorMin). Nothing happens without a sprite.
  void setNativeSize();

  // What buttons put over the image; null and white when no button does.
  Sprite* overrideSprite() const;
  void setOverrideSprite(Sprite* shown) { overrideSprite_ = shown; }
  Color tint() const { return tint_; }
  void setTint(const Color& tint) { tint_ = tint; }

  // What is drawn: the override sprite if set, else `sprite`; `color` times the tint.
  Sprite* shownSprite() const;
  Color shownColor() const;
  // The part of the rectangle (local space) that is drawn: all of it, or the filled part.
  Rect shownRect();

  RectTransform& rectTransform();

  void onCreate() override;

  static void describe(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("material", &Image::material)
        .field("type", &Image::type)
        .field("fillAmount", &Image::fillAmount_)
        .field("raycastTarget", &Image::raycastTarget);
  }

private:
  float fillAmount_ = 1.0f;
  Ref<Sprite> overrideSprite_;
  Color tint_ = Color::white();
};

}  // namespace engine

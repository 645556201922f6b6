/*
 * Works out what an image shows: an override sprite and a tint are combined with its own sprite
 * and colour on each query, so those fields stay untouched.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::setFillAmount(float amount) {
  // std::clamp would pass a NaN through, as every ordering comparison with it is false.
  if (std::isnan(amount)) {
    Log::warning("an image's fill amount must be a number; kept at " + std::to_string(fillAmount_), this);
    return;
  }
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

Sprite* Image::overrideSprite() const { return overrideSprite_.get(); }

Sprite* Image::shownSprite() const {
  Sprite* over = overrideSprite_.get();
  return over != nullptr ? over : sprite.get();
}

Color Image::shownColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

Rect Image::shownRect() {
  // Only the width shrinks, so the left edge stays: 200 wide at 0.25 leaves the left 50.
  Rect r = rectTransform().rect();
  // Designer data is not clamped on the way in.
  if (type == Type::Filled) r.width *= std::clamp(fillAmount_, 0.0f, 1.0f);
  return r;
}

void Image::setNativeSize() {
  const Sprite* shown = shownSprite();
  if (shown == nullptr) return;
  RectTransform& rect = rectTransform();
  // With the anchors together the anchor area is zero, so sizeDelta alone is the size.
  rect.setAnchorMax(rect.anchorMin());
  rect.setSizeDelta(shown->nativeSize());
}

RectTransform& Image::rectTransform() { return RectTransform::on(object()); }

void Image::onCreate() { RectTransform::on(object()); }

}  // namespace engine

/*
 * Works out a sprite's size and texture coordinates from its rectangle, or from the whole texture
 * when width or height is not positive.
 */
#include "engine/render/Sprite.h"

#include "engine/log/Log.h"

namespace engine {

Vec4 Sprite::rect() const {
  if (rect_.z > 0.0f && rect_.w > 0.0f) return rect_;
  const Texture* t = texture_.get();
  return t != nullptr ? Vec4{0.0f, 0.0f, t->size()} : Vec4{0.0f};
}

Vec2 Sprite::nativeSize() const {
  const Vec4 r = rect();
  return {r.z, r.w};
}

Vec4 Sprite::uvRect() const {
  const Texture* t = texture_.get();
  if (t == nullptr || t->width() <= 0 || t->height() <= 0) return {0.0f, 0.0f, 1.0f, 1.0f};
  const Vec4 r = rect();
  const Vec2 size = t->size();
  // On a 128 x 64 texture, the rectangle (32, 0, 32, 48) gives (0.25, 0, 0.5, 0.75).
  return {r.x / size.x, r.y / size.y, (r.x + r.z) / size.x, (r.y + r.w) / size.y};
}

void Sprite::setPixelsPerUnit(float ppu) {
  // Negated so that not-a-number is refused too.
  if (!(ppu > 0.0f)) {
    Log::error("pixels per unit must be above 0; kept " + std::to_string(pixelsPerUnit_), this);
    return;
  }
  pixelsPerUnit_ = ppu;
}

Vec2 Sprite::worldSize() const {
  const float ppu = pixelsPerUnit_ > 0.0f ? pixelsPerUnit_ : 100.0f;
  return nativeSize() / ppu;
}

}  // namespace engine

#pragma once
// A sprite: a rectangle of a texture, in texture pixels from the bottom-left, with a pivot
// (0..1 within the rectangle; (0.5, 0.5) is its centre) and a density of pixels per world
// unit. Its native size is the rectangle's size in pixels.
//
//   auto& s = assets.create<Sprite>("Ghost");
//   s.setTexture(&atlas);
//   s.setRect({32, 0, 32, 48});          // x, y, width, height in pixels
//   Vec2 px = s.nativeSize();             // (32, 48)
//   Vec2 world = s.worldSize();           // (0.32, 0.48) at 100 pixels per unit
//
// A sprite without a rectangle (width or height 0) covers its whole texture.
#include "engine/binding/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Asset {
  ENGINE_ASSET(Sprite, Asset)

public:
  Sprite() = default;

  Texture* texture() const { return texture_.get(); }
  void setTexture(Texture* texture) { texture_ = texture; }

  // x, y, width, height in texture pixels; (0, 0, 0, 0) means the whole texture.
  Vec4 rect() const;
  void setRect(const Vec4& rect) { rect_ = rect; }
  Vec2 nativeSize() const;
  // The rectangle in texture coordinates (0..1): min corner, max corner.
  Vec4 uvRect() const;

  Vec2 pivot() const { return pivot_; }
  void setPivot(const Vec2& pivot) { pivot_ = pivot; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Values at or below 0 are refused with an error line.
  void setPixelsPerUnit(float ppu);
  // Native size divided by pixels per unit.
  Vec2 worldSize() const;

  static void describe(TypeBuilder<Sprite>& t) {
    t.field("texture", &Sprite::texture_)
        .field("rect", &Sprite::rect_)
        .field("pivot", &Sprite::pivot_)
        .field("pixelsPerUnit", &Sprite::pixelsPerUnit_);
  }

private:
  Ref<Texture> texture_;
  Vec4 rect_{0.0f};
  Vec2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine

#pragma once
// Draws a sprite in the object's x-y plane, facing -z, at the sprite's world size
// (native size over pixels per unit) times the transform's scale, around its pivot, tinted
// by a colour.
//
//   auto& s = obj.addComponent<SpriteRenderer>();
//   s.setSprite(&ghostSprite);
//   s.setColor({1, 1, 1, 0.5f});
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
  ENGINE_COMPONENT(SpriteRenderer, Renderer)

public:
  SpriteRenderer() = default;

  Sprite* sprite() const { return sprite_.get(); }
  void setSprite(Sprite* sprite) { sprite_ = sprite; }
  Color color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool flip) { flipY_ = flip; }

  static void describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite_)
        .field("color", &SpriteRenderer::color_)
        .field("flipX", &SpriteRenderer::flipX_)
        .field("flipY", &SpriteRenderer::flipY_);
  }

private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine

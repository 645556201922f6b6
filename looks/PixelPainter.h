#pragma once
// Paints anti-aliased shapes into an RGBA picture from C++, for the textures the game draws
// itself (the joystick, the tutorial's fingers, bars, panels, the floor's tiles).
//
//   PixelPainter p(128, 128);                          // transparent, y up like Texture
//   p.fill(shape::disc({64, 64}, 60), {1, 1, 1, 0.8f});
//   p.fill(shape::ring({64, 64}, 58, 4), Color::white());
//   p.fill(shape::roundedBox({64, 64}, {40, 20}, 8),
//          [](engine::Vec2 at) { return engine::Color{1, at.y / 128, 0, 1}; });
//   p.copyTo(texture);                                  // sizes the texture and sets its pixels
//
// A shape is a signed distance in pixels (negative inside) with the box it can touch; it
// must change by at most one pixel per pixel moved, as a true distance does (painting skips
// whole tiles on that promise, see fill). One pixel of soft edge gives the anti-aliasing.
// Colours are laid "over" what is there, in straight (not premultiplied) alpha, which is
// what the textures hold.
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Texture.h"

struct PaintShape {
  std::function<float(engine::Vec2)> distance;  // pixels; < 0 inside
  engine::Vec2 min{0.0f};                       // the box outside which it is surely empty
  engine::Vec2 max{0.0f};

  // The same shape grown outward by `pixels` (an outline drawn beneath it).
  PaintShape grown(float pixels) const;
};

namespace shape {
PaintShape disc(engine::Vec2 centre, float radius);
// A band of `width` centred on the circle of `radius`.
PaintShape ring(engine::Vec2 centre, float radius, float width);
// A box of half size `halfSize` with corners rounded by `radius`.
PaintShape roundedBox(engine::Vec2 centre, engine::Vec2 halfSize, float radius);
// The outline of a rounded box: a band of `width` along its edge.
PaintShape roundedFrame(engine::Vec2 centre, engine::Vec2 halfSize, float radius, float width);
// A stroke of round ends from a to b.
PaintShape capsule(engine::Vec2 a, engine::Vec2 b, float radius);
}  // namespace shape

class PixelPainter {
public:
  PixelPainter(int width, int height, engine::Color background = engine::Color::clear());

  int width() const { return width_; }
  int height() const { return height_; }

  void fill(const PaintShape& shape, const engine::Color& color);
  void fill(const PaintShape& shape, const std::function<engine::Color(engine::Vec2)>& color);
  // Multiplies the colour (not the alpha) of every pixel by `shade(at)`.
  void shade(const std::function<float(engine::Vec2)>& shade);

  engine::Color at(int x, int y) const;
  void copyTo(engine::Texture& texture) const;
  // The picture as a texture holds it: 4 bytes a pixel, rows from the bottom.
  std::vector<std::uint8_t> rgba() const;

private:
  template <class ColorAt>
  void fillWith(const PaintShape& shape, const ColorAt& color);
  void blend(std::size_t index, const engine::Color& src, float coverage);

  int width_;
  int height_;
  std::vector<engine::Color> pixels_;  // rows from the bottom, as in Texture
};

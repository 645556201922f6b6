/*
 * Draws shapes given as signed distance functions into an array of float colours. The functions in
 * `shape` pair a distance with a bounding box; both fill overloads pass these to fillWith, which
 * turns distance into coverage and lets blend lay the paint over the pixel. Later fills therefore
 * cover earlier ones, and shade changes just what has been painted so far. The picture becomes
 * bytes only in rgba.
 */
#include "looks/PixelPainter.h"

#include <algorithm>
#include <cmath>

using engine::Color;
using engine::Vec2;

PaintShape PaintShape::grown(float pixels) const {
  // Copied into the lambda, so the grown shape does not depend on this one staying alive.
  // Subtracting moves the zero line outward: a point 1 pixel outside reads -1 after growing by 2.
  auto inner = distance;
  return {[inner, pixels](Vec2 p) { return inner(p) - pixels; }, min - Vec2(pixels), max + Vec2(pixels)};
}

namespace shape {

PaintShape disc(Vec2 centre, float radius) {
  return {[centre, radius](Vec2 p) { return glm::length(p - centre) - radius; }, centre - Vec2(radius),
          centre + Vec2(radius)};
}

PaintShape ring(Vec2 centre, float radius, float width) {
  const float half = width * 0.5f;
  // The absolute value folds the disc's edge into a band. With radius 58 and width 4, a point 59
  // from the centre gives |59 - 58| - 2 = -1, inside; the band runs from 56 to 60.
  return {[centre, radius, half](Vec2 p) { return std::abs(glm::length(p - centre) - radius) - half; },
          centre - Vec2(radius + half), centre + Vec2(radius + half)};
}

PaintShape roundedBox(Vec2 centre, Vec2 halfSize, float radius) {
  // A radius larger than the shorter half side would break the shape, so {40, 20} with radius 30
  // is drawn with 20.
  radius = std::min(radius, std::min(halfSize.x, halfSize.y));
  return {[centre, halfSize, radius](Vec2 p) {
            // q is measured from the box shrunk by the radius; the first term below covers points
            // outside that inner box, the second points within it. For half size {40, 20} and
            // radius 8, a point 45 to the right of the centre has q = (13, -12) and distance 13 +
            // 0 - 8 = 5, as expected.
            const Vec2 q = glm::abs(p - centre) - halfSize + Vec2(radius);
            return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
          },
          centre - halfSize, centre + halfSize};
}

PaintShape roundedFrame(Vec2 centre, Vec2 halfSize, float radius, float width) {
  const PaintShape box = roundedBox(centre, halfSize, radius);
  const float half = width * 0.5f;
  auto inner = box.distance;
  return {[inner, half](Vec2 p) { return std::abs(inner(p)) - half; }, box.min - Vec2(half), box.max + Vec2(half)};
}

PaintShape capsule(Vec2 a, Vec2 b, float radius) {
  return {[a, b, radius](Vec2 p) {
            const Vec2 ab = b - a;
            const float len2 = glm::dot(ab, ab);
            // The nearest point of the segment, as a fraction from a to b. The clamp makes the
            // round ends, and when a equals b the zero avoids a division by zero and leaves a
            // disc.
            const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            return glm::length(p - (a + ab * t)) - radius;
          },
          glm::min(a, b) - Vec2(radius), glm::max(a, b) + Vec2(radius)};
}

}  // namespace shape

// Negative sizes become 0. The pixel count uses the clamped members, which relies on width_ and
// height_ being declared before pixels_.
PixelPainter::PixelPainter(int width, int height, Color background)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), background) {}

void PixelPainter::fill(const PaintShape& s, const Color& color) {
  fillWith(s, [&color](Vec2) { return color; });
}

void PixelPainter::fill(const PaintShape& s, const std::function<Color(Vec2)>& color) { fillWith(s, color); }

template <class ColorAt>
void PixelPainter::fillWith(const PaintShape& s, const ColorAt& color) {
  // One pixel of margin for the soft edge; pixel centres sit at +0.5.
  const int x0 = std::max(0, static_cast<int>(std::floor(s.min.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(s.min.y)) - 1);
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(s.max.x)) + 1);
  // A shape wholly off the picture ends up with its last index below its first, and the loops do
  // not run.
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(s.max.y)) + 1);
  // The box is walked in tiles. A shape's distance changes by at most one pixel per pixel
  // moved, so the distance at a tile's centre tells when the whole tile is surely outside
  // (skipped) or surely inside (no distance per pixel); only tiles on the edge are measured
  // pixel by pixel. Most of a box is one or the other.
  constexpr int kTile = 8;
  // 8 * 0.7072 + 0.5 is about 6.16. At that distance from the tile's centre, even a corner is at
  // least half a pixel from the edge, where coverage has reached 0 or 1.
  const float reach = static_cast<float>(kTile) * 0.7072f + 0.5f;  // half the tile's diagonal, and the soft edge
  for (int ty = y0; ty <= y1; ty += kTile) {
    const int tyEnd = std::min(ty + kTile - 1, y1);
    for (int tx = x0; tx <= x1; tx += kTile) {
      const int txEnd = std::min(tx + kTile - 1, x1);
      // The + 1 counts the last pixel's full width: pixels 8 to 15 have their centre at 12.
      const Vec2 centre{static_cast<float>(tx + txEnd + 1) * 0.5f, static_cast<float>(ty + tyEnd + 1) * 0.5f};
      const float d = s.distance(centre);
      if (d >= reach) continue;
      const bool inside = d <= -reach;
      for (int y = ty; y <= tyEnd; ++y) {
        for (int x = tx; x <= txEnd; ++x) {
          const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
          // The edge itself gets 0.5; coverage reaches 1 half a pixel inside and 0 half a pixel
          // outside.
          const float coverage = inside ? 1.0f : std::clamp(0.5f - s.distance(p), 0.0f, 1.0f);
          if (coverage <= 0.0f) continue;
          blend(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x), color(p),
                coverage);
        }
      }
    }
  }
}

void PixelPainter::shade(const std::function<float(Vec2)>& shade) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Color& c = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
      // Pixels with nothing on them are left alone, and the callback is not called for them.
      if (c.a <= 0.0f) continue;
      const float k = shade({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      c.r = std::clamp(c.r * k, 0.0f, 1.0f);
      c.g = std::clamp(c.g * k, 0.0f, 1.0f);
      c.b = std::clamp(c.b * k, 0.0f, 1.0f);
    }
}

void PixelPainter::blend(std::size_t index, const Color& src, float coverage) {
  Color& dst = pixels_[index];
  const float sa = std::clamp(src.a * coverage, 0.0f, 1.0f);
  if (sa <= 0.0f) {
    // Keeps an empty pixel at exactly clear, with no leftover colour.
    if (dst.a <= 0.0f) dst = Color::clear();
    return;
  }
  // Paint on nothing, or paint that covers: the colour is the paint's.
  if (dst.a <= 0.0f || sa >= 1.0f) {
    dst = {src.r, src.g, src.b, sa + dst.a * (1.0f - sa)};
    return;
  }
  // Half-opaque paint over a half-opaque pixel gives 0.5 + 0.5 * 0.5 = 0.75.
  const float outA = sa + dst.a * (1.0f - sa);
  if (outA <= 0.0f) {
    dst = Color::clear();
    return;
  }
  // What the old colour still contributes, 0.25 in that example. Dividing by outA below turns the
  // weighted sum back into straight alpha, so the paint counts for two thirds.
  const float keep = dst.a * (1.0f - sa);
  dst = {(src.r * sa + dst.r * keep) / outA, (src.g * sa + dst.g * keep) / outA, (src.b * sa + dst.b * keep) / outA,
         outA};
}

// Reading outside the picture gives clear instead of failing.
Color PixelPainter::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void PixelPainter::copyTo(engine::Texture& texture) const { texture.setPixels(width_, height_, rgba()); }

std::vector<std::uint8_t> PixelPainter::rgba() const {
  std::vector<std::uint8_t> bytes(pixels_.size() * 4);
  std::uint8_t* out = bytes.data();
  for (const Color& c : pixels_) {
    const engine::Rgba8 p = engine::toRgba8(c);
    out[0] = p.r;
    out[1] = p.g;
    out[2] = p.b;
    out[3] = p.a;
    out += 4;
  }
  return bytes;
}

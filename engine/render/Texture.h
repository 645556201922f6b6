#pragma once
// A texture: a name, a size and RGBA8 pixels, rows from the bottom up (the first four bytes
// are the bottom-left pixel, matching screen pixels whose origin is bottom-left).
//
//   auto& tex = assets.create<Texture>("Mask");
//   tex.resize(64, 64, Color::white());
//   tex.setPixel(3, 5, Color::black());
//   Rgba8 p = tex.pixel(3, 5);
//
// Out-of-range reads give transparent black and out-of-range writes are ignored with an
// error line, so bad data never crashes. revision() changes whenever the pixels or the size
// change, so a GPU backend knows when to upload again.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/binding/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  friend constexpr bool operator==(const Rgba8&, const Rgba8&) = default;
};

// Colour channels (0..1, clamped) to bytes, rounded to nearest; and back.
Rgba8 toRgba8(const Color& c);
Color toColor(const Rgba8& p);

enum class FilterMode : std::int32_t { Point = 0, Bilinear = 1 };
enum class WrapMode : std::int32_t { Clamp = 0, Repeat = 1 };

class Texture : public Asset {
  ENGINE_ASSET(Texture, Asset)

public:
  Texture() = default;
  Texture(int width, int height, Color fill = Color::white());

  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

  // New size, every pixel set to `fill`. Negative sizes are refused with an error line.
  void resize(int width, int height, Color fill = Color::clear());

  // width * height * 4 bytes once sized; may be empty for textures whose pixels live only
  // on the GPU (render textures) or whose designer data lacks them.
  const std::vector<std::uint8_t>& pixels() const;
  // Replaces size and pixels; false with an error line when the byte count does not match.
  bool setPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // Sizes the texture now and leaves its pixels to `paint`, called once, when they are
  // first asked for (to draw or to read): for pictures that code makes and that may not be
  // shown for a while, so that making them costs nothing at start. Bytes of the wrong count
  // leave the texture without pixels, with an error line, as setPixels does.
  using Painter = std::function<std::vector<std::uint8_t>()>;
  void setPixelsLater(int width, int height, Painter paint);
  bool hasPixels() const;

  Rgba8 pixel(int x, int y) const;
  void setPixel(int x, int y, const Color& c);
  void fill(const Color& c);

  FilterMode filterMode() const { return filterMode_; }
  void setFilterMode(FilterMode mode) { filterMode_ = mode; }
  WrapMode wrapMode() const { return wrapMode_; }
  void setWrapMode(WrapMode mode) { wrapMode_ = mode; }

  std::uint64_t revision() const { return revision_; }

  static void describe(TypeBuilder<Texture>& t) {
    t.field("width", &Texture::width_)
        .field("height", &Texture::height_)
        .field("pixels", &Texture::pixels_)
        .field("filterMode", &Texture::filterMode_)
        .field("wrapMode", &Texture::wrapMode_);
  }

protected:
  // For render textures: a size without CPU pixels.
  void setSizeOnly(int width, int height);

private:
  bool inside(int x, int y) const;
  // Runs a waiting painter; the pixels then look as if they had been there all along.
  void paintNow() const;

  int width_ = 0;
  int height_ = 0;
  mutable std::vector<std::uint8_t> pixels_;
  mutable Painter painter_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  WrapMode wrapMode_ = WrapMode::Clamp;
  std::uint64_t revision_ = 1;
};

}  // namespace engine

/*
 * Holds a picture as rows of four-byte RGBA pixels, either given at once or made by a painter
 * function when first needed. Reading pixels goes through paintNow(), which runs a waiting painter
 * and stores its bytes, so even a const read can fill pixels_. Accepted changes of size or content
 * raise revision_. A refused size logs an error and leaves the texture as it was.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"

namespace engine {

namespace {
std::uint8_t toByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // and not a number
  // The clamp keeps the sum below at no more than 255.5, which truncates to 255. A channel of 0.5
  // gives 127.5, then 128.
  const float v = std::min(channel, 1.0f) * 255.0f;
  // Rounded half up, as lround does for these non-negative values, without its call: this
  // runs for every channel of every picture painted at start.
  return static_cast<std::uint8_t>(static_cast<double>(v) + 0.5);
}
float toChannel(std::uint8_t byte) { return static_cast<float>(byte) / 255.0f; }
}  // namespace

Rgba8 toRgba8(const Color& c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }
Color toColor(const Rgba8& p) { return {toChannel(p.r), toChannel(p.g), toChannel(p.b), toChannel(p.a)}; }

Texture::Texture(int width, int height, Color fill) { resize(width, height, fill); }

void Texture::resize(int width, int height, Color fill) {
  if (width < 0 || height < 0) {
    Log::error("texture size " + std::to_string(width) + " x " + std::to_string(height) + " refused: negative", this);
    return;
  }
  width_ = width;
  height_ = height;
  // A waiting painter has to go, or the next read would replace the fill with its picture.
  painter_ = nullptr;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U, 0);
  const Rgba8 p = toRgba8(fill);
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = p.r;
    pixels_[i + 1] = p.g;
    pixels_[i + 2] = p.b;
    pixels_[i + 3] = p.a;
  }
  ++revision_;
}

bool Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  const bool sizeOk = width >= 0 && height >= 0;
  // Each factor is widened before multiplying, so the product does not overflow int. A 2 x 3
  // picture needs 24 bytes.
  const std::size_t wanted = sizeOk ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U : 0U;
  if (!sizeOk || rgba.size() != wanted) {
    Log::error("texture pixels refused: " + std::to_string(rgba.size()) + " bytes for " + std::to_string(width) +
                   " x " + std::to_string(height) + " pixels (4 bytes each)",
               this);
    return false;
  }
  width_ = width;
  height_ = height;
  painter_ = nullptr;
  pixels_ = std::move(rgba);
  ++revision_;
  return true;
}

void Texture::setPixelsLater(int width, int height, Painter paint) {
  if (width < 0 || height < 0) {
    Log::error("texture size " + std::to_string(width) + " x " + std::to_string(height) + " refused: negative", this);
    return;
  }
  width_ = width;
  height_ = height;
  pixels_.clear();
  painter_ = std::move(paint);
  // Raised now and not when the painter runs, since painting happens inside const reads and
  // readers never see the state before it.
  ++revision_;
}

void Texture::paintNow() const {
  if (!painter_) return;
  // Taken out of painter_ before the call, so a painter that reads this texture does not start
  // itself again. It also means one run at most, even if its bytes are refused.
  const Painter paint = std::move(painter_);
  painter_ = nullptr;
  std::vector<std::uint8_t> made = paint();
  const std::size_t wanted = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4U;
  if (made.size() != wanted) {
    Log::error("texture pixels refused: " + std::to_string(made.size()) + " bytes painted for " +
                   std::to_string(width_) + " x " + std::to_string(height_) + " pixels (4 bytes each)",
               this);
    // pixels_ stays as setPixelsLater() left it, empty, so hasPixels() is false from here on while
    // the size remains.
    return;
  }
  pixels_ = std::move(made);
}

const std::vector<std::uint8_t>& Texture::pixels() const {
  paintNow();
  return pixels_;
}

bool Texture::hasPixels() const {
  paintNow();
  // The byte count matters as well as the size: after setSizeOnly() sets a new size there are no
  // pixels behind it.
  return width_ > 0 && height_ > 0 &&
         pixels_.size() == static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4U;
}

bool Texture::inside(int x, int y) const { return hasPixels() && x >= 0 && y >= 0 && x < width_ && y < height_; }

Rgba8 Texture::pixel(int x, int y) const {
  if (!inside(x, y)) return {};
  // In a texture 4 pixels wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4U;
  return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture::setPixel(int x, int y, const Color& c) {
  if (!inside(x, y)) {  // paints a waiting picture first, which this pixel then changes
    Log::error("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the texture of " +
                   std::to_string(width_) + " x " + std::to_string(height_),
               this);
    return;
  }
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4U;
  const Rgba8 p = toRgba8(c);
  pixels_[i] = p.r;
  pixels_[i + 1] = p.g;
  pixels_[i + 2] = p.b;
  pixels_[i + 3] = p.a;
  ++revision_;
}

// Going through resize() discards a waiting painter without running it, and gives storage to a
// texture that had only a size.
void Texture::fill(const Color& c) { resize(width_, height_, c); }

void Texture::setSizeOnly(int width, int height) {
  if (width < 0 || height < 0) {
    Log::error("texture size " + std::to_string(width) + " x " + std::to_string(height) + " refused: negative", this);
    return;
  }
  // An unchanged size keeps the pixels, the painter and the revision; a new one drops the picture.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  painter_ = nullptr;
  pixels_.clear();
  ++revision_;
}

}  // namespace engine

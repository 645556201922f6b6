/*
 * Exercises the CPU side of a texture and the sprite that cuts a region out of it. The texture
 * tests write pixels directly, in bulk or through a late painter, then read back bytes, size and
 * the revision counter, which tells the holder of a copy that the picture changed. Refused calls
 * must leave size, pixels and revision as they were, and a LogCapture set up before the bad call
 * counts the errors.
 */
#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

TEST(Texture, PixelsAreRgba8RowsFromTheBottomAndBadAccessIsHarmless) {
  Texture t(3, 2, Color::black());
  EXPECT_EQ(t.pixels().size(), 3U * 2U * 4U);
  // A float channel is scaled by 255 and rounded to a byte: 0.5 gives 127.5, stored as 128.
  t.setPixel(2, 1, {1.0f, 0.5f, 0.0f, 1.0f});
  EXPECT_EQ(t.pixel(2, 1), (Rgba8{255, 128, 0, 255}));
  // Byte 20 is the red of pixel (2, 1): five pixels of four bytes come before it.
  EXPECT_EQ(t.pixels()[(1 * 3 + 2) * 4], 255) << "row 1 follows row 0 (the bottom one)";
  EXPECT_EQ(t.pixel(0, 0), (Rgba8{0, 0, 0, 255}));

  const auto before = t.revision();
  LogCapture log;
  t.setPixel(3, 0, Color::white());
  t.setPixel(-1, 0, Color::white());
  EXPECT_EQ(log.count(LogLevel::Error, "outside the texture"), 2U);
  EXPECT_EQ(t.revision(), before);
  EXPECT_EQ(t.pixel(9, 9), Rgba8{}) << "reads outside give transparent black";

  // 2 x 2 pixels need 16 bytes, so 15 are refused.
  EXPECT_FALSE(t.setPixels(2, 2, std::vector<std::uint8_t>(15)));
  EXPECT_EQ(t.width(), 3) << "a refused set changes nothing";
  EXPECT_TRUE(t.setPixels(1, 1, {1, 2, 3, 4}));
  EXPECT_EQ(t.pixel(0, 0), (Rgba8{1, 2, 3, 4}));
  t.resize(-4, 2);
  EXPECT_EQ(t.width(), 1);
}

// A picture left to a painter is sized at once, painted once on the first look at its
// pixels (drawing or reading one), and a wrong byte count is an error, not a crash.
TEST(Texture, PixelsLeftToAPainterArePaintedOnceWhenFirstAskedFor) {
  Texture t;
  int painted = 0;
  const std::uint64_t before = t.revision();
  t.setPixelsLater(2, 1, [&painted] {
    ++painted;
    return std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 128};
  });
  EXPECT_EQ(t.width(), 2);
  EXPECT_EQ(t.height(), 1);
  EXPECT_GT(t.revision(), before) << "a GPU copy of the old picture must be replaced";
  EXPECT_EQ(painted, 0);
  const std::uint64_t set = t.revision();
  EXPECT_TRUE(t.hasPixels());
  EXPECT_EQ(t.pixel(1, 0).b, 255);
  EXPECT_EQ(t.pixels().size(), 8U);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(t.revision(), set) << "painting late is not a change";

  t.setPixelsLater(2, 2, [&painted] { ++painted; return std::vector<std::uint8_t>(16, 9); });
  t.setPixel(0, 0, Color::white());  // paints first, then changes the one pixel
  EXPECT_EQ(t.pixel(1, 1).r, 9);
  EXPECT_EQ(t.pixel(0, 0).r, 255);

  t.setPixelsLater(4, 4, [&painted] { ++painted; return std::vector<std::uint8_t>(16, 9); });
  t.setPixels(1, 1, {1, 2, 3, 4});  // replaced before it was ever painted
  EXPECT_EQ(t.pixel(0, 0).a, 4);
  // The two runs are those of the 2 x 1 and 2 x 2 painters; the 4 x 4 one was dropped unrun.
  EXPECT_EQ(painted, 2);

  LogCapture log;
  // 3 x 3 pixels need 36 bytes, so these 5 cannot be taken as the picture.
  t.setPixelsLater(3, 3, [] { return std::vector<std::uint8_t>(5, 0); });
  EXPECT_FALSE(t.hasPixels());
  EXPECT_EQ(log.count(LogLevel::Error, "5 bytes painted for 3 x 3"), 1U);
  EXPECT_FALSE(t.hasPixels());
  EXPECT_EQ(log.count(LogLevel::Error), 1U) << "a failed painter is not run again";
}

TEST(Sprite, IsARegionOfItsTextureWithANativeSizeAndAPivot) {
  Texture atlas(256, 128);
  Sprite s;
  s.setTexture(&atlas);
  EXPECT_EQ(s.nativeSize(), (Vec2{256, 128})) << "no rectangle: the whole texture";
  s.setRect({64, 32, 32, 48});
  EXPECT_EQ(s.nativeSize(), (Vec2{32, 48}));
  // The corners as fractions of 256 x 128: 64/256 and 32/128, then (64 + 32)/256 and (32 +
  // 48)/128.
  EXPECT_EQ(s.uvRect(), (Vec4{0.25f, 0.25f, 0.375f, 0.625f}));
  EXPECT_EQ(s.pivot(), (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(s.worldSize(), (Vec2{0.32f, 0.48f}));
  LogCapture log;
  s.setPixelsPerUnit(0);
  EXPECT_EQ(log.count(LogLevel::Error, "pixels per unit"), 1U);
  EXPECT_FLOAT_EQ(s.pixelsPerUnit(), 100.0f);
  s.setTexture(nullptr);
  EXPECT_EQ(s.nativeSize(), (Vec2{32, 48}));
}

}  // namespace
}  // namespace engine

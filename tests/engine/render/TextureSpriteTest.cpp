#include <gtest/gtest.h>

#include "engine/log/LogCapture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

TEST(Texture, PixelsAreRgba8RowsFromTheBottomAndBadAccessIsHarmless) {
  Texture t(3, 2, Color::black());
  EXPECT_EQ(t.pixels().size(), 3U * 2U * 4U);
  t.setPixel(2, 1, {1.0f, 0.5f, 0.0f, 1.0f});
  EXPECT_EQ(t.pixel(2, 1), (Rgba8{255, 128, 0, 255}));
  EXPECT_EQ(t.pixels()[(1 * 3 + 2) * 4], 255) << "row 1 follows row 0 (the bottom one)";
  EXPECT_EQ(t.pixel(0, 0), (Rgba8{0, 0, 0, 255}));

  const auto before = t.revision();
  LogCapture log;
  t.setPixel(3, 0, Color::white());
  t.setPixel(-1, 0, Color::white());
  EXPECT_EQ(log.count(LogLevel::Error, "outside the texture"), 2U);
  EXPECT_EQ(t.revision(), before);
  EXPECT_EQ(t.pixel(9, 9), Rgba8{}) << "reads outside give transparent black";

  EXPECT_FALSE(t.setPixels(2, 2, std::vector<std::uint8_t>(15)));
  EXPECT_EQ(t.width(), 3) << "a refused set changes nothing";
  EXPECT_TRUE(t.setPixels(1, 1, {1, 2, 3, 4}));
  EXPECT_EQ(t.pixel(0, 0), (Rgba8{1, 2, 3, 4}));
  t.resize(-4, 2);
  EXPECT_EQ(t.width(), 1);
}

TEST(Sprite, IsARegionOfItsTextureWithANativeSizeAndAPivot) {
  Texture atlas(256, 128);
  Sprite s;
  s.setTexture(&atlas);
  EXPECT_EQ(s.nativeSize(), (Vec2{256, 128})) << "no rectangle: the whole texture";
  s.setRect({64, 32, 32, 48});
  EXPECT_EQ(s.nativeSize(), (Vec2{32, 48}));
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

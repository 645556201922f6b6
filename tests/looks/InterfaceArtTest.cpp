// Pictures drawn by code: the painter's anti-aliased edges, the interface's pictures at
// their sizes with the alpha they need at the centre and the edge, and every sprite the
// scene names painted.
#include <gtest/gtest.h>

#include "engine/binding/AssetStore.h"
#include "engine/render/Sprite.h"
#include "looks/InterfaceArt.h"
#include "looks/PixelPainter.h"
#include "support/GameFixture.h"

namespace {

// Draws pictures in memory and reads single pixels back, so wrong coverage, layering or size shows
// up as a number. The later tests run the whole painting over an asset store, where sprites are
// looked up by name and given textures, once with the game's full set and once with a single
// sprite.
TEST(PixelPainter, EdgesAreSoftOverOnePixelAndShapesLayOver) {
  PixelPainter p(32, 32);
  // Pixel centres lie at half coordinates, so this disc is centred in pixel (16, 16), and pixel
  // (26, 16) has its centre 26.5 - 16.5 = 10 away, exactly the radius.
  p.fill(shape::disc({16.5f, 16.5f}, 10.0f), engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_FLOAT_EQ(p.at(16, 16).a, 1.0f);
  EXPECT_FLOAT_EQ(p.at(0, 0).a, 0.0f);
  // The pixel whose centre lies on the circle is half covered.
  EXPECT_NEAR(p.at(26, 16).a, 0.5f, 1e-4f);
  // Half-transparent blue over opaque red keeps half of each colour, and the alpha stays 0.5 + 1 *
  // 0.5 = 1.
  p.fill(shape::disc({16.0f, 16.0f}, 4.0f), engine::Color{0.0f, 0.0f, 1.0f, 0.5f});
  const engine::Color mixed = p.at(16, 16);
  EXPECT_NEAR(mixed.r, 0.5f, 1e-4f);
  EXPECT_NEAR(mixed.b, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(mixed.a, 1.0f);
}

TEST(InterfaceArt, PicturesHaveTheirSizeAndTheAlphaTheyNeed) {
  struct Case {
    const char* name;
    PixelPainter picture;
    // A lower bound only; the joystick base also gets an upper one further down, because its
    // middle has to stay see-through.
    float centreAlphaMin;
  };
  const Case cases[] = {
      {"joystick base", interface_art::joystickBase(128), 0.05f},
      {"joystick handle", interface_art::joystickHandle(64), 1.0f},
      {"bar back", interface_art::barBack(520, 52), 1.0f},
      {"bar fill", interface_art::barFill(520, 52), 1.0f},
      {"button", interface_art::button(520, 180), 1.0f},
      {"panel", interface_art::panel(180, 390), 1.0f},
      {"alert mark", interface_art::alertMark(128), 1.0f},
  };
  for (const Case& c : cases) {
    const PixelPainter& p = c.picture;
    EXPECT_GE(p.at(p.width() / 2, p.height() / 2).a, c.centreAlphaMin) << c.name;
    if (std::string(c.name) != "panel") {
      EXPECT_EQ(p.at(0, 0).a, 0.0f) << c.name << ": clear in the corner";
    }
  }
  EXPECT_EQ(cases[0].picture.width(), 128);
  EXPECT_EQ(cases[1].picture.height(), 64);
  // The base's rim is bright and its middle see-through; the fill sits inside the back.
  EXPECT_GT(cases[0].picture.at(64, 124).a, 0.8f);
  EXPECT_LT(cases[0].picture.at(64, 64).a, 0.3f);
  // Both bars are 520 by 52, so the same pixel can be compared: near the edge of the middle column
  // the fill is clear where the back is solid, which leaves the back visible as a border.
  EXPECT_EQ(cases[3].picture.at(260, 2).a, 0.0f);
  EXPECT_EQ(cases[2].picture.at(260, 2).a, 1.0f);
}

TEST(InterfaceArt, FlipBookFramesDiffer) {
  for (int frames : {8, 6}) {
    const bool slide = frames == 8;
    auto frame = [&](int i) { return slide ? interface_art::fingerSlide(i, frames, 220) : interface_art::fingerTap(i, frames, 220); };
    const PixelPainter a = frame(0);
    // Gives frame 3 of 8 for the slide and frame 2 of 6 for the tap, each compared with frame 0.
    const PixelPainter b = frame(frames / 4 + 1);
    int differing = 0;
    // Every second pixel each way gives 110 * 110 = 12100 samples, of which more than 200 must
    // differ.
    for (int y = 0; y < 220; y += 2)
      for (int x = 0; x < 220; x += 2) differing += a.at(x, y) == b.at(x, y) ? 0 : 1;
    EXPECT_GT(differing, 200) << (slide ? "the finger slides" : "the finger taps");
  }
}

TEST(InterfaceArt, EverySpriteTheSceneNamesIsPainted) {
  testing_support::GameFixture g({});
  ASSERT_TRUE(g.built) << g.problems.front().text();
  EXPECT_EQ(paintInterfaceArt(g.assets), 6 + 8 + 8 + 6 + 1);  // and the screen fade's mask
  const auto* mask = g.assets.find<engine::Texture>("fadeMask");
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->hasPixels());
  EXPECT_LT(mask->pixel(mask->width() / 2, mask->height() / 2).r, 20) << "dark in the middle: it opens there first";
  EXPECT_GT(mask->pixel(0, 0).r, 235) << "bright in the corners";
  for (const char* name : {"joystickBase", "joystickHandle", "healthBarFill", "endPanel", "alertMark", "fingerSlide7", "fingerTap0"}) {
    const auto* sprite = g.assets.find<engine::Sprite>(name);
    ASSERT_NE(sprite, nullptr) << name;
    ASSERT_NE(sprite->texture(), nullptr) << name;
    EXPECT_TRUE(sprite->texture()->hasPixels()) << name;
    EXPECT_EQ(sprite->nativeSize(), sprite->texture()->size()) << name;
  }
  EXPECT_EQ(g.assets.find<engine::Sprite>("fingerTap3")->nativeSize(), engine::Vec2(220.0f, 220.0f))
      << "the flip-books keep the size the tutorial shows them at";
  EXPECT_EQ(paintInterfaceArt(g.assets), 29) << "painting again reuses the textures";
}

TEST(InterfaceArt, AMissingSpriteIsSkippedWithAWarning) {
  // A bare store holding one sprite: the other names are not found, and the returned count covers
  // only what was painted.
  engine::AssetStore assets;
  engine::LogCapture log;
  assets.create<engine::Sprite>("joystickBase");
  EXPECT_EQ(paintInterfaceArt(assets), 1);
  EXPECT_GT(log.count(engine::LogLevel::Warning), 0U);
}

}  // namespace

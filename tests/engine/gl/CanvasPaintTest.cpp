// The interface painter's pictures, read back pixel by pixel from a small target. Each
// test skips when no GL context opens (run under xvfb-run for a display).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "GlTestContext.h"
#include "engine/core/World.h"
#include "engine/gl/GlCanvasPainter.h"
#include "engine/gl/GlTextures.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderFolder.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// 160 × 80 pixels, one canvas unit a pixel: the canvas's centre is pixel (80, 40).
constexpr int kWidth = 160;
constexpr int kHeight = 80;
constexpr int kTolerance = 4;  // of 255

struct Pixel {
  int r, g, b, a;
};

class CanvasPaintTest : public ::testing::Test {
protected:
  void SetUp() override {
    gl_test::GlTestContext& gl = gl_test::GlTestContext::shared();
    if (!gl.ready()) GTEST_SKIP() << gl.problem();
    world.input().setScreenSize({static_cast<float>(kWidth), static_cast<float>(kHeight)});
    canvas = &addCanvas("Canvas", 0);
    textures = std::make_unique<GlTextures>();
    painter = std::make_unique<GlCanvasPainter>();
  }

  void TearDown() override {
    painter.reset();
    textures.reset();
  }

  Canvas& addCanvas(const std::string& name, int sortingOrder) {
    Canvas& c = world.createObject(name).addComponent<Canvas>();
    c.scaleMode = Canvas::ScaleMode::Constant;
    c.sortingOrder = sortingOrder;
    return c;
  }

  // An element placed by its centre's offset from the canvas's centre.
  SceneObject& element(const std::string& name, Vec2 at, Vec2 size, Canvas* on = nullptr) {
    SceneObject& o = world.createObject(name, &(on != nullptr ? on : canvas)->transform());
    RectTransform& r = RectTransform::on(o);
    r.setSizeDelta(size);
    r.setAnchoredPosition(at);
    return o;
  }

  Image& image(const std::string& name, Vec2 at, Vec2 size, Color color, Canvas* on = nullptr) {
    Image& i = element(name, at, size, on).addComponent<Image>();
    i.color = color;
    return i;
  }

  void paint() {
    world.frame();  // the interface's pass: layout and the buttons' looks
    textures->bindTarget(target);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    painter->paint(world, target, *textures);
    textures->bindTarget(target);
    pixels.assign(static_cast<std::size_t>(kWidth * kHeight * 4), 0);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  }

  Pixel at(int x, int y) const {
    const auto i = static_cast<std::size_t>((y * kWidth + x) * 4);
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }

  static bool near(const Pixel& p, const Pixel& q) {
    return std::abs(p.r - q.r) <= kTolerance && std::abs(p.g - q.g) <= kTolerance &&
           std::abs(p.b - q.b) <= kTolerance && std::abs(p.a - q.a) <= kTolerance;
  }

  static std::string describe(const Pixel& p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ", " +
           std::to_string(p.a) + ")";
  }

  void expectPixel(int x, int y, Pixel expected, const char* what) const {
    const Pixel p = at(x, y);
    EXPECT_TRUE(near(p, expected)) << what << " at (" << x << ", " << y << "): " << describe(p) << ", expected "
                                   << describe(expected);
  }

  World world;
  Canvas* canvas = nullptr;
  RenderTexture target{kWidth, kHeight};
  std::unique_ptr<GlTextures> textures;
  std::unique_ptr<GlCanvasPainter> painter;
  std::vector<std::uint8_t> pixels;
};

constexpr Pixel kClear{0, 0, 0, 0};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};

TEST_F(CanvasPaintTest, ALabelIsDrawnWhereItIsMeasuredAndNothingElsewhere) {
  Text& label = element("Label", {0, 15}, {100, 40}).addComponent<Text>();  // x 30..130, y 35..75
  label.text = "Hi";
  label.fontSize = 40.0f;
  label.color = Color::white();
  label.alignment = Text::Alignment::MiddleCenter;
  ASSERT_NE(TextRenderer::current().atlas(label.fontName), nullptr) << "the painter installs its fonts";
  paint();

  int lit = 0;
  int left = kWidth;
  int right = -1;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Pixel p = at(x, y);
      if (p.a == 0) continue;
      ASSERT_TRUE(x >= 30 && x < 130 && y >= 35 && y < 75) << "ink outside the label at (" << x << ", " << y << ")";
      if (p.a < 200) continue;
      ++lit;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_GT(lit, 150) << "the glyphs' solid insides";
  // Centred on the measured width: ink starts and ends within the glyphs' side bearings.
  const float width = label.preferredSize().x;
  EXPECT_NEAR(static_cast<float>(left), 80.0f - width / 2.0f, 5.0f);
  EXPECT_NEAR(static_cast<float>(right + 1), 80.0f + width / 2.0f, 5.0f);
  // The H's left stem is solid white; between the H's stems is clear.
  const int stem = left + 2;
  expectPixel(stem, 55, {255, 255, 255, 255}, "inside the H's stem");
  expectPixel(2, 2, kClear, "far from everything");
}

TEST_F(CanvasPaintTest, ALabelThatWrapsAndFitsDrawsItsWholeTextInsideItsRectangle) {
  // Far too long for one line at 40: wrapped and best-fitted, it stays in x 40..120, y 10..70.
  Text& label = element("Caption", {0, 0}, {80, 60}).addComponent<Text>();
  label.text = "Tap to fight the reaper!";
  label.fontSize = 40.0f;
  label.color = Color::white();
  label.alignment = Text::Alignment::MiddleCenter;
  label.horizontalOverflow = Text::HorizontalOverflow::Wrap;
  label.verticalOverflow = Text::VerticalOverflow::Truncate;
  label.bestFit = true;
  label.minSize = 4.0f;
  label.maxSize = 40.0f;
  paint();
  const std::optional<TextLayout> placed = label.layout();
  ASSERT_TRUE(placed.has_value());
  EXPECT_GT(placed->lines.size(), 1U) << "wrapped";
  EXPECT_LT(placed->size, 40.0f) << "shrunk to fit";

  std::set<int> inkedRows;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (at(x, y).a == 0) continue;
      ASSERT_TRUE(x >= 40 && x < 120 && y >= 10 && y < 70) << "ink outside the label at (" << x << ", " << y << ")";
      if (at(x, y).a > 200) inkedRows.insert(y);
    }
  // Ink on every line: two or more bands of rows with a gap between them.
  int bands = 0;
  for (int y = 0; y < kHeight; ++y)
    if (inkedRows.count(y) == 1 && inkedRows.count(y - 1) == 0) ++bands;
  EXPECT_GE(bands, static_cast<int>(placed->lines.size()));
}

TEST_F(CanvasPaintTest, ImagesShowTheirFillTheirSpriteAndTheirButtonsTint) {
  Image& bar = image("Bar", {-20, -25}, {60, 10}, {1, 0, 0, 1});  // x 30..90, y 10..20
  bar.type = Image::Type::Filled;
  bar.setFillAmount(0.5f);

  Texture twoColours;
  twoColours.setPixels(2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
  twoColours.setFilterMode(FilterMode::Point);
  Sprite sprite;
  sprite.setTexture(&twoColours);
  image("Picture", {40, -25}, {20, 10}, Color::white()).sprite = &sprite;  // x 110..130, y 10..20

  SceneObject& buttonObject = element("Button", {65, 25}, {20, 20});  // x 135..155, y 55..75
  buttonObject.addComponent<Image>();
  buttonObject.addComponent<Button>().setInteractable(false);

  image("Hidden", {-65, 25}, {20, 20}, Color::white()).object().setActive(false);  // x 5..25, y 55..75
  image("Off", {-70, -25}, {10, 10}, Color::white()).setEnabled(false);            // x 5..15, y 10..20
  paint();

  expectPixel(31, 15, kRed, "the filled half of the bar");
  expectPixel(58, 15, kRed, "the filled half of the bar");
  expectPixel(62, 15, kClear, "the empty half of the bar");
  expectPixel(88, 15, kClear, "the empty half of the bar");
  expectPixel(114, 15, kRed, "the sprite's left pixel");
  expectPixel(126, 15, kGreen, "the sprite's right pixel");
  // Disabled: white × (0.78, 0.78, 0.78, 0.5), blended over clear.
  expectPixel(145, 65, {99, 99, 99, 128}, "the disabled button");
  expectPixel(15, 65, kClear, "an image on an inactive object");
  expectPixel(10, 15, kClear, "a switched-off image");
}

TEST_F(CanvasPaintTest, CanvasesStackBySortingOrderAndImagesShareDrawCalls) {
  // The upper canvas comes first in the hierarchy: the sorting order decides.
  world.destroy(canvas->object());
  Canvas& upper = addCanvas("Upper", 1);
  Canvas& lower = addCanvas("Lower", 0);
  image("Red", {-40, 0}, {60, 60}, {1, 0, 0, 1}, &upper);
  image("Green", {-40, 0}, {60, 60}, {0, 1, 0, 1}, &lower);
  image("Green too", {40, 0}, {60, 60}, {0, 1, 0, 1}, &lower);
  for (int i = 0; i < 8; ++i) image("Dot " + std::to_string(i), {static_cast<float>(-70 + 20 * i), 35}, {4, 4}, {0, 0, 1, 1}, &lower);
  paint();

  expectPixel(40, 40, kRed, "where both canvases draw");
  expectPixel(120, 40, kGreen, "where only the lower one draws");
  EXPECT_EQ(painter->statistics().drawCalls, 1) << "images that share the white texture and the view share a call";
}

// An image drawn through its own material: the covering wipe's "_Progress" from nothing to
// all of the image, written on the shared material and seen at the next paint.
TEST_F(CanvasPaintTest, AnImageWithItsOwnMaterialIsDrawnThroughItsShader) {
  ShaderLibrary::shared().addFolder(render_test::shippedShaderFolder());
  Material wipe(Shader::find("Wisp/InterfaceFadeWipe"));
  ASSERT_NE(wipe.shader(), nullptr);
  Image& cover = image("Cover", {0, 0}, {kWidth, kHeight}, {1, 0, 0, 1});
  cover.material = &wipe;
  struct Case {
    float progress;
    Pixel bottom, top;
  };
  for (const Case& c : {Case{0.0f, kClear, kClear}, Case{0.5f, kRed, kClear}, Case{1.0f, kRed, kRed}}) {
    wipe.setFloat("_Progress", c.progress);
    paint();
    const std::string what = "progress " + std::to_string(c.progress);
    expectPixel(2, 2, c.bottom, (what + ", the bottom").c_str());
    expectPixel(2, kHeight - 3, c.top, (what + ", the top").c_str());
  }
  // A material whose shader has no GLSL falls back to the plain interface picture.
  Material plain(nullptr);
  cover.material = &plain;
  paint();
  expectPixel(80, kHeight - 3, kRed, "without a shader to draw with");
  EXPECT_EQ(painter->statistics().drawCalls, 1);
}

}  // namespace
}  // namespace engine

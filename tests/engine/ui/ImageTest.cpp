/*
 * Checks how an image turns its settings into what it shows: the filled part of its rectangle, its
 * size taken from a sprite, and its colour. Each test builds its own scene and reads results
 * straight from the image or its rectangle. Overrides and tints are laid over the image's own
 * sprite and colour, which must stay unchanged.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/log/LogCapture.h"
#include "UiScene.h"

namespace engine {
namespace {

using testing_ui::UiScene;

TEST(Image, TheFillAmountStaysWithinZeroAndOne) {
  LogCapture log;
  UiScene s;
  auto& bar = s.element("Bar", s.root()).addComponent<Image>();
  bar.type = Image::Type::Filled;
  struct Case {
    float set;
    float expected;
  };
  const Case table[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f},
                        {std::numeric_limits<float>::infinity(), 1.0f}};
  for (const Case& c : table) {
    bar.setFillAmount(c.set);
    EXPECT_EQ(bar.fillAmount(), c.expected) << c.set;
  }
  // Fifteen hits of one fifteenth each empty the bar and no more.
  bar.setFillAmount(1.0f);
  // Fifteen rounded steps may leave a tiny remainder; the sixteenth goes below zero, and the clamp
  // makes it exactly 0.
  for (int i = 0; i < 16; ++i) bar.setFillAmount(bar.fillAmount() - 1.0f / 15.0f);
  EXPECT_EQ(bar.fillAmount(), 0.0f);

  bar.setFillAmount(0.5f);
  bar.setFillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(bar.fillAmount(), 0.5f);
  // NaN is refused with a warning and the old amount stays; the out-of-range values above,
  // infinity included, were clamped without one.
  EXPECT_EQ(log.count(LogLevel::Warning, "fill amount"), 1u);
  EXPECT_EQ(bar.shownRect(), (Rect{-50, -50, 50, 100}));  // the left half
}

TEST(Image, SetNativeSizeTakesTheShownSpritesPixelSizeAsAFixedSize) {
  UiScene s;
  SceneObject& o = s.element("Frame", s.root(), {12, 8}, {300, 300});
  auto& image = o.addComponent<Image>();
  RectTransform& rect = *o.getComponent<RectTransform>();
  rect.setAnchors({0, 0}, {1, 1});
  s.world.frame();

  image.setNativeSize();  // no sprite: nothing to size to
  EXPECT_EQ(rect.sizeDelta(), Vec2(300, 300));

  image.sprite = &s.sprite("Hand", {32, 48});
  image.setNativeSize();
  // Stretched anchors would add the parent's size to sizeDelta, so they are brought together to
  // make the size a fixed one.
  EXPECT_EQ(rect.anchorMax(), rect.anchorMin());
  EXPECT_EQ(rect.size(), Vec2(32, 48));
  EXPECT_EQ(rect.anchoredPosition(), Vec2(12, 8));

  // What is shown is what counts: a button's sprite over the image's own.
  image.setOverrideSprite(&s.sprite("Pressed", {64, 20}));
  image.setNativeSize();
  EXPECT_EQ(rect.size(), Vec2(64, 20));
  EXPECT_EQ(image.sprite->nativeSize(), Vec2(32, 48));
}

TEST(Image, ShowsItsColourTimesTheTintAndSharesItsMaterial) {
  UiScene s;
  auto& a = s.element("A", s.root()).addComponent<Image>();
  auto& b = s.element("B", s.root()).addComponent<Image>();
  auto& fade = s.assets.create<Material>("Fade");
  a.material = &fade;
  b.material = &fade;
  // Set through one image and read through the other: assigning a material makes no copy for each
  // image.
  a.material->setFloat("_Progress", 1.0f);
  EXPECT_EQ(b.material->getFloat("_Progress"), 1.0f);

  a.color = {1.0f, 0.5f, 0.25f, 1.0f};
  a.setTint({0.5f, 0.5f, 0.5f, 0.5f});
  // Multiplied channel by channel, alpha included: green is 0.5 × 0.5 = 0.25.
  EXPECT_EQ(a.shownColor(), (Color{0.5f, 0.25f, 0.125f, 0.5f}));
  EXPECT_EQ(a.color, (Color{1.0f, 0.5f, 0.25f, 1.0f}));
}

}  // namespace
}  // namespace engine

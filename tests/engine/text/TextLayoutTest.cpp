/*
 * Checks text layout against a real baked font: measuring, placing, aligning, wrapping,
 * truncating, best fit, malformed bytes and letters drawn as parts. Expected values come from the
 * font's own metrics or from TextLayout::measure, so the first test ties measure and place
 * together and the later ones lean on that. A small software rasteriser turns placed quads into
 * pixel coverage, which lets two atlases be compared by the picture they give. The last test
 * covers how FontTextRenderer chooses an atlas by name. The y axis points up throughout: a line's
 * top is its yMax.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "TestFont.h"
#include "engine/text/FontTextRenderer.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

using H = TextLayoutSettings::Horizontal;
using V = TextLayoutSettings::Vertical;

constexpr float kNear = 1e-3f;

// Wrap, truncate and best fit keep their defaults here; tests that need them set them on the
// returned settings.
TextLayoutSettings at(float size, TextRect box, H h = H::Left, V v = V::Top) {
  TextLayoutSettings s;
  s.size = size;
  s.box = box;
  s.horizontal = h;
  s.vertical = v;
  return s;
}

TEST(TextLayout, WhatIsMeasuredIsWhatIsPlaced) {
  WISP_NEED_TEST_FONT(font);
  const FontTextRenderer renderer(font);
  const char* const texts[] = {"level 12", "AVATAR To", "Tap to fight the reaper!", "two\nlines of text",
                               "ab\n", "caf\xC3\xA9 \xE2\x80\xA6", "  spaced  "};
  const float size = 30.0f;
  // A quad reaches past its ink by the distance field's padding, which is counted in atlas pixels.
  // Dividing by emPixels and multiplying by the size brings it to layout units; the extra tenth of
  // the size allows for ink that leans out of its advance.
  const float slack = (static_cast<float>(font.sdf().padding) / font.sdf().emPixels + 0.1f) * size;
  for (const char* text : texts) {
    const Vec2 measured = TextLayout::measure(font, text, size);
    EXPECT_EQ(renderer.measure("AnyName", text, size), measured) << text;
    const TextLayout placed = TextLayout::place(font, text, at(size, {0, -1000, 2000, 1000}));
    EXPECT_NEAR(placed.extent.x, measured.x, kNear) << text;
    EXPECT_NEAR(placed.extent.y, measured.y, kNear) << text;
    float widest = 0.0f;
    for (const TextRect& line : placed.lines) widest = std::max(widest, line.width);
    EXPECT_NEAR(widest, measured.x, kNear) << text;
    for (const PlacedGlyph& g : placed.glyphs) {
      const TextRect& line = placed.lines[g.line];
      EXPECT_GE(g.quad.x, line.x - slack) << text;
      EXPECT_LE(g.quad.xMax(), line.xMax() + slack) << text;
      EXPECT_GE(g.quad.y, line.y - slack) << text;
      EXPECT_LE(g.quad.yMax(), line.yMax() + slack) << text;
    }
  }
}

TEST(TextLayout, WidthsAreAdvancesAndKerningAndLinesAreFontHigh) {
  WISP_NEED_TEST_FONT(font);
  const float a = font.advance(font.glyphOrFallback(U'A'));
  const float v = font.advance(font.glyphOrFallback(U'V'));
  const float kern = font.kerning(font.indexOf(U'A'), font.indexOf(U'V'));
  const float line = font.lineHeight();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* text;
    float size;
    Vec2 expected;
  };
  // The metrics are per unit of size, so each expectation is a sum of them times the size. A
  // trailing newline adds height but no width: "A\n" is one A wide and two lines high. Empty text,
  // or a size that is zero, negative or not a number, measures zero in height as well as width.
  const Case table[] = {
      {"A", 10.0f, {a * 10.0f, line * 10.0f}},
      {"AV", 10.0f, {(a + v + kern) * 10.0f, line * 10.0f}},
      {"AV", 20.0f, {(a + v + kern) * 20.0f, line * 20.0f}},
      {"A\nAV", 10.0f, {(a + v + kern) * 10.0f, 2.0f * line * 10.0f}},
      {"A\n", 10.0f, {a * 10.0f, 2.0f * line * 10.0f}},
      {"A\n\nA", 10.0f, {a * 10.0f, 3.0f * line * 10.0f}},
      {"", 10.0f, {0.0f, 0.0f}},
      {"A", 0.0f, {0.0f, 0.0f}},
      {"A", -3.0f, {0.0f, 0.0f}},
      {"A", nan, {0.0f, 0.0f}},
  };
  for (const Case& c : table) {
    const Vec2 got = TextLayout::measure(font, c.text, c.size);
    EXPECT_NEAR(got.x, c.expected.x, kNear) << c.text << " at " << c.size;
    EXPECT_NEAR(got.y, c.expected.y, kNear) << c.text << " at " << c.size;
  }
  // Without a real kerning between A and V, the "AV" rows would pass even if measure ignored
  // kerning.
  EXPECT_LT(kern, 0.0f);
  // 2384 / 2048 is about 1.164, so a line at size 10 is about 11.64 high.
  EXPECT_NEAR(line, (1901.0f + 483.0f) / 2048.0f, 1e-4f) << "DejaVu's ascent and descent";
}

TEST(TextLayout, AlignsEachLineAndTheBlockInTheBox) {
  WISP_NEED_TEST_FONT(font);
  // The box runs from -100 to 100 across and from -50 to 50 upward. Its centre is the origin, so a
  // centred line starts at minus half its width.
  const TextRect box{-100.0f, -50.0f, 200.0f, 100.0f};
  const float size = 20.0f;
  const float wide = TextLayout::measure(font, "Retry", size).x;
  const float narrow = TextLayout::measure(font, "Go", size).x;
  const float line = font.lineHeight() * size;
  struct Case {
    H h;
    V v;
    float x0, x1;  // where each line starts
    float top;     // the first line's top
  };
  // Two lines centred on y = 0 reach one line height above it, hence a top of line for Middle. For
  // Bottom the block stands on -50, so its top is two line heights above that.
  const Case table[] = {
      {H::Left, V::Top, -100.0f, -100.0f, 50.0f},
      {H::Center, V::Top, -wide / 2, -narrow / 2, 50.0f},
      {H::Right, V::Top, 100.0f - wide, 100.0f - narrow, 50.0f},
      {H::Left, V::Middle, -100.0f, -100.0f, line},
      {H::Center, V::Middle, -wide / 2, -narrow / 2, line},
      {H::Right, V::Bottom, 100.0f - wide, 100.0f - narrow, -50.0f + 2 * line},
  };
  for (const Case& c : table) {
    const TextLayout layout = TextLayout::place(font, "Retry\nGo", at(size, box, c.h, c.v));
    ASSERT_EQ(layout.lines.size(), 2U);
    EXPECT_NEAR(layout.lines[0].x, c.x0, kNear);
    EXPECT_NEAR(layout.lines[1].x, c.x1, kNear);
    EXPECT_NEAR(layout.lines[0].yMax(), c.top, kNear);
    EXPECT_NEAR(layout.lines[1].yMax(), c.top - line, kNear);
  }
  // Glyphs move with their line: centred text is centred ink, give or take the bearings.
  const TextLayout centred = TextLayout::place(font, "HH", at(size, box, H::Center, V::Middle));
  ASSERT_EQ(centred.glyphs.size(), 2U);
  // Ink centred on x = 0 has its left and right ends at opposite numbers, so their sum is near
  // zero.
  EXPECT_NEAR(centred.glyphs[0].quad.x + centred.glyphs[1].quad.xMax(), 0.0f, 0.5f);
}

TEST(TextLayout, WrapsAtSpacesAndBreaksWordsTooLongForTheBox) {
  WISP_NEED_TEST_FONT(font);
  const float size = 30.0f;
  auto wrapped = [&](const char* text, float width) {
    TextLayoutSettings s = at(size, {0.0f, -500.0f, width, 500.0f});
    s.wrap = true;
    return TextLayout::place(font, text, s);
  };
  // Spaces place no glyph, so the strings compared with this one read without gaps.
  auto glyphsOn = [](const TextLayout& layout, std::uint32_t line) {
    std::u32string out;
    for (const PlacedGlyph& g : layout.glyphs)
      if (g.line == line) out += g.codepoint;
    return out;
  };

  const float firstWidth = TextLayout::measure(font, "Tap to fight the", size).x;
  // One unit of spare width is far too little for another word, so the break has to fall before
  // "reaper!".
  const TextLayout sentence = wrapped("Tap to fight the reaper!", firstWidth + 1.0f);
  ASSERT_EQ(sentence.lines.size(), 2U);
  EXPECT_NEAR(sentence.lines[0].width, firstWidth, kNear) << "the space at the break is dropped";
  EXPECT_EQ(glyphsOn(sentence, 0), U"Taptofightthe");
  EXPECT_EQ(glyphsOn(sentence, 1), U"reaper!");
  EXPECT_NEAR(sentence.lines[1].x, 0.0f, kNear) << "the next line starts with its word";

  const TextLayout exact = wrapped("Tap to fight the", firstWidth);
  EXPECT_EQ(exact.lines.size(), 1U) << "text exactly as wide as the box stays on one line";

  // The word is wider than the box by itself, so it has to be broken between letters. It has 20
  // letters; the three leading spaces add nothing to the glyph count below.
  const TextLayout word = wrapped("   Supercalifragilistic", 100.0f);
  EXPECT_GE(word.lines.size(), 3U);
  EXPECT_EQ(word.glyphs.size(), 20U) << "every letter is still drawn";
  for (const TextRect& line : word.lines) EXPECT_LE(line.width, 100.0f + kNear);
  EXPECT_FALSE(glyphsOn(word, 0).empty()) << "leading spaces do not make an empty line";

  const TextLayout kept = wrapped("Drag\nto move", 2000.0f);
  EXPECT_EQ(kept.lines.size(), 2U) << "a newline still breaks";
}

TEST(TextLayout, TruncatesAndFitsToTheBox) {
  WISP_NEED_TEST_FONT(font);
  const float line = font.lineHeight() * 20.0f;
  // The box has room for two and a half lines. A line that fits only in part is dropped whole, so
  // "three" goes and its glyphs go with it.
  TextLayoutSettings cut = at(20.0f, {0.0f, 0.0f, 500.0f, 2.5f * line});
  cut.truncate = true;
  const TextLayout truncated = TextLayout::place(font, "one\ntwo\nthree", cut);
  EXPECT_EQ(truncated.lines.size(), 2U);
  for (const PlacedGlyph& g : truncated.glyphs) EXPECT_LT(g.line, 2U);

  auto fits = [&](const char* text, float size, const TextRect& box) {
    const Vec2 m = TextLayout::measure(font, text, size);
    return m.x <= box.width + kNear && m.y <= box.height + kNear;
  };
  const TextRect box{-100.0f, -30.0f, 200.0f, 60.0f};
  // With best fit on, the size is searched between minSize and maxSize and the 14 given here does
  // not hold: the hopeless text below ends at 10.
  TextLayoutSettings best = at(14.0f, box);
  best.bestFit = true;
  best.minSize = 10.0f;
  best.maxSize = 100.0f;
  const TextLayout title = TextLayout::place(font, "Possessed!", best);
  EXPECT_TRUE(fits("Possessed!", title.size, box)) << title.size;
  // Together with the check above, this makes the result the largest whole size that fits. The
  // maximum of 100 cannot be what stops it, since the box's height alone allows no more than 60 /
  // 1.164, about 51.
  EXPECT_FALSE(fits("Possessed!", title.size + 1.0f, box)) << title.size;
  EXPECT_EQ(title.size, std::floor(title.size));

  const TextLayout hopeless = TextLayout::place(font, "a rather long sentence that cannot fit", best);
  EXPECT_EQ(hopeless.size, 10.0f) << "nothing fits: the smallest size allowed";

  // The same settings are reused from here on, so the range from 10 to 100 still applies.
  best.wrap = true;
  best.box = {0.0f, 0.0f, 200.0f, 100.0f};
  const TextLayout caption = TextLayout::place(font, "Tap to fight the reaper!", best);
  EXPECT_GE(caption.lines.size(), 2U) << "with wrapping, best fit grows the text onto more lines";
  EXPECT_LE(caption.extent.y, 100.0f + kNear);
  for (const TextRect& l : caption.lines) EXPECT_LE(l.width, 200.0f + kNear);

  // A narrow box: the size at which the longest word still fits whole, not a larger one
  // that would break it.
  best.box = {0.0f, 0.0f, 180.0f, 400.0f};
  const TextLayout note = TextLayout::place(font, "Turn your phone upright", best);
  EXPECT_LE(TextLayout::measure(font, "upright", note.size).x, 180.0f + kNear) << note.size;
  EXPECT_GT(TextLayout::measure(font, "upright", note.size + 1.0f).x, 180.0f) << note.size;
  // Four lines in a height of 400 leave 100 for each, so it is the width of "upright" and not the
  // height that limits the size.
  EXPECT_EQ(note.lines.size(), 4U) << "a word a line";
}

TEST(TextLayout, AnyBytesLayOut) {
  WISP_NEED_TEST_FONT(font);
  // 0xFF never occurs in UTF-8, and 0xC3 opens a two-byte character whose second byte is missing.
  // Each becomes one U+FFFD and the text around it survives. The literal is split because the hex
  // escape would otherwise take the letter a as a further digit.
  const TextLayout bad = TextLayout::place(font, "\xFF" "a\xC3", at(20.0f, {0, 0, 500, 100}));
  ASSERT_EQ(bad.glyphs.size(), 3U);
  EXPECT_EQ(bad.glyphs[0].codepoint, 0xFFFDU);
  EXPECT_EQ(bad.glyphs[1].codepoint, U'a');
  EXPECT_EQ(bad.glyphs[2].codepoint, 0xFFFDU);
  // A character the font lacks takes the stand-in's room; control characters take none;
  // a tab is a space.
  EXPECT_EQ(TextLayout::measure(font, "\xE4\xB8\xAD", 20.0f), TextLayout::measure(font, "\xEF\xBF\xBD", 20.0f));
  EXPECT_EQ(TextLayout::measure(font, "a\x01\r" "b", 20.0f), TextLayout::measure(font, "ab", 20.0f));
  EXPECT_EQ(TextLayout::measure(font, "a\tb", 20.0f), TextLayout::measure(font, "a b", 20.0f));
  EXPECT_TRUE(TextLayout::place(font, "abc", at(0.0f, {0, 0, 500, 100})).glyphs.empty());
}

// The label as the text shader draws it, in whole pixels of the box: each quad's field
// sampled between its texels, its edge smoothed over about a screen pixel, and the quads
// laid over each other.
std::vector<float> draw(const FontAtlas& font, std::string_view text, float size, int width, int height) {
  const TextLayout layout = TextLayout::place(
      font, text, at(size, {0, 0, static_cast<float>(width), static_cast<float>(height)}, H::Center, V::Middle));
  const float edge = static_cast<float>(font.sdf().onEdge) / 255.0f;
  // Half the width of the smoothed band, in units of the field. emPixels / size is how many atlas
  // pixels lie under one screen pixel, and distanceScale / 255 is how much the field changes over
  // one of them, so the band reaches 0.7 of a screen pixel to either side of the edge.
  const float smooth = 0.7f * font.sdf().distanceScale / 255.0f * font.sdf().emPixels / size;
  const auto texel = [&](int x, int y) {
    // Blending four neighbours at the rim of the atlas asks for index -1 or one past the end;
    // clamping repeats the border texel there.
    x = std::clamp(x, 0, font.width() - 1);
    y = std::clamp(y, 0, font.height() - 1);
    return static_cast<float>(font.pixels()[static_cast<std::size_t>(y * font.width() + x)]) / 255.0f;
  };
  std::vector<float> cover(static_cast<std::size_t>(width * height), 0.0f);
  for (const PlacedGlyph& g : layout.glyphs) {
    const TextRect& q = g.quad;
    for (int y = std::max(0, static_cast<int>(q.y)); y < std::min(height, static_cast<int>(q.yMax()) + 1); ++y) {
      for (int x = std::max(0, static_cast<int>(q.x)); x < std::min(width, static_cast<int>(q.xMax()) + 1); ++x) {
        // Pixels are sampled at their centres, hence the half. The loops take in whole pixels
        // around the quad, so a centre may still lie outside it and is skipped below.
        const float s = (static_cast<float>(x) + 0.5f - q.x) / q.width;
        const float t = (static_cast<float>(y) + 0.5f - q.y) / q.height;  // from the bottom
        if (s < 0.0f || s > 1.0f || t < 0.0f || t > 1.0f) continue;
        // Texel centres lie at half positions, so taking off 0.5 makes a whole number land exactly
        // on a texel's centre.
        const float u = (g.uv[0] + s * (g.uv[2] - g.uv[0])) * static_cast<float>(font.width()) - 0.5f;
        // Atlas rows run downward while t runs upward, so t = 0 reads at uv[3] and t = 1 at uv[1].
        const float v = (g.uv[3] - t * (g.uv[3] - g.uv[1])) * static_cast<float>(font.height()) - 0.5f;
        const int u0 = static_cast<int>(std::floor(u));
        const int v0 = static_cast<int>(std::floor(v));
        const float fu = u - static_cast<float>(u0);
        const float fv = v - static_cast<float>(v0);
        const float d = (texel(u0, v0) * (1 - fu) + texel(u0 + 1, v0) * fu) * (1 - fv) +
                        (texel(u0, v0 + 1) * (1 - fu) + texel(u0 + 1, v0 + 1) * fu) * fv;
        // Exactly on the edge k is 0.5, and the curve below gives 0.25 * 2 = 0.5, a half-covered
        // pixel.
        const float k = std::clamp((d - (edge - smooth)) / (2.0f * smooth), 0.0f, 1.0f);
        float& c = cover[static_cast<std::size_t>(y * width + x)];
        // Each quad covers only what is still bare, so overlapping parts never add up past 1: two
        // halves give 0.5 + 0.5 * 0.5 = 0.75.
        c += k * k * (3.0f - 2.0f * k) * (1.0f - c);
      }
    }
  }
  return cover;
}

// Accented letters that the font builds of a letter and an accent are kept as those parts
// (an accent's picture once for all its letters) and look as they did with a picture each.
TEST(TextLayout, LettersDrawnAsTheirPartsLookAsWithAPictureOfTheirOwn) {
  WISP_NEED_TEST_FONT(font);
  FontBakeSettings whole;
  whole.composites = false;
  std::string error;
  const std::optional<FontAtlas> plain = FontBaker::bakeFile(FontLoader::kSystemFont, whole, error);
  ASSERT_TRUE(plain.has_value()) << error;
  EXPECT_TRUE(plain->components().empty());
  ASSERT_FALSE(font.components().empty());
  // Multiplied out to stay in whole numbers: the atlas of parts must have less than three quarters
  // of the other's pixels.
  EXPECT_LT(font.pixels().size() * 4, plain->pixels().size() * 3) << "the parts take less room than the letters";
  // Letters of parts kern as the letter under the accent but where the font says otherwise:
  // every pair as the font has it, from far fewer pairs.
  ASSERT_EQ(font.glyphs().size(), plain->glyphs().size());
  EXPECT_LT(font.kerning().size() * 2, plain->kerning().size());
  // Both orders of every pair are compared, since kerning depends on which glyph comes first. The
  // same indices are used in both atlases, which is why their glyph counts are asserted to be
  // equal beforehand.
  for (int a = 0; a < static_cast<int>(font.glyphs().size()); ++a)
    for (int b = 0; b < static_cast<int>(font.glyphs().size()); ++b)
      ASSERT_EQ(font.kerning(a, b), plain->kerning(a, b)) << static_cast<unsigned>(font.glyph(a).codepoint) << " " << static_cast<unsigned>(font.glyph(b).codepoint);

  const char* const text = "\xC3\x80\xC3\xA9\xC3\xAE\xC3\xB5\xC3\xBC \xC3\x87\xC3\xB1 \xC3\xBF \xC2\xBD";  // Àéîõü Çñ ÿ ½
  // A letter made of parts places a quad for each part, so the same text gives more glyphs here,
  // while its measure must stay the same.
  EXPECT_GT(TextLayout::place(font, text, at(40.0f, {0, 0, 600, 80})).glyphs.size(),
            TextLayout::place(*plain, text, at(40.0f, {0, 0, 600, 80})).glyphs.size());
  EXPECT_EQ(TextLayout::measure(font, text, 40.0f), TextLayout::measure(*plain, text, 40.0f));
  for (float size : {14.0f, 40.0f, 120.0f}) {
    const int width = static_cast<int>(size * 9.0f);
    const int height = static_cast<int>(size * 2.0f);
    const std::vector<float> parts = draw(font, text, size, width, height);
    const std::vector<float> pictures = draw(*plain, text, size, width, height);
    // The fields are sampled on other grids, which moves an edge by a fraction of a pixel
    // here and there; an accent lost or put a pixel away would be hundreds of pixels off.
    float ink = 0.0f;
    float apart = 0.0f;
    int far = 0;  // pixels half or more apart
    for (std::size_t i = 0; i < parts.size(); ++i) {
      ink += pictures[i];
      apart += std::abs(parts[i] - pictures[i]);
      far += std::abs(parts[i] - pictures[i]) >= 0.5f;
    }
    EXPECT_GT(ink, size * size) << size << ": the label is drawn";
    // Both limits grow with the ink, so one rule serves all three sizes. For an ink of 2000 the
    // summed difference must stay below 16, and at most two pixels may be half or more apart.
    EXPECT_LT(apart, ink * 0.008f) << size;
    EXPECT_LE(static_cast<float>(far), ink * 0.001f) << size;
  }
}

TEST(FontTextRenderer, NamesWithoutAFontOfTheirOwnUseTheDefault) {
  WISP_NEED_TEST_FONT(font);
  FontTextRenderer renderer(font);
  std::string error;
  FontBakeSettings small;
  small.name = "Small";
  small.emPixels = 16.0f;
  // With just these two letters baked, the small atlas has to answer for a missing A by other
  // means than the default font does.
  small.codepoints = {U'a', U'b'};
  std::optional<FontAtlas> other = FontBaker::bakeFile(FontLoader::kSystemFont, small, error);
  ASSERT_TRUE(other.has_value()) << error;
  renderer.add("Small", std::move(*other));
  EXPECT_EQ(renderer.atlas("Default"), &renderer.defaultFont());
  EXPECT_EQ(renderer.atlas("LiberationSans"), &renderer.defaultFont());
  EXPECT_EQ(renderer.atlas("Small")->name(), "Small");
  // Both atlases come from the same font file, so a different width for A shows that the name
  // really reached the small one.
  EXPECT_NE(renderer.measure("Small", "A", 10.0f), renderer.measure("Default", "A", 10.0f))
      << "the small font has no A (nor U+FFFD or '?'): its first glyph stands in";
}

}  // namespace
}  // namespace engine

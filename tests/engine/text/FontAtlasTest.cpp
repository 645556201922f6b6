/*
 * Checks the font atlas from two sides: its binary format, by encoding, altering and decoding
 * atlases, and the baker that makes them, by looking at glyphs, components, kerning and field
 * values. The format tests take the bytes of encode(), find a field through FileLayout, overwrite
 * it with put16 or put32, then call reseal, so that decode gets past the checksum to the check
 * under test. Resealing comes last because the sum covers the payload as it stands at that moment.
 * Tests that bake for themselves read the system font with fileBytes and are skipped when that
 * gives no bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

#include "TestFont.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontBaker.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Offsets into an encoded atlas, from the layout FontAtlas.h describes.
struct FileLayout {
  // Ahead of the glyphs, the name is the one part whose length varies, so its size is enough to
  // place the fields up to there.
  explicit FileLayout(const FontAtlas& font) : name(font.name().size()) {}
  std::size_t name;
  // The 2 is the 16-bit length stored before the name. With a name of 6 bytes the settings start
  // at 24, the units per em are at 35, the width at 43, the height at 45 and the glyph count at
  // 47.
  std::size_t settings() const { return 16 + 2 + name; }  // after the header and the name
  std::size_t unitsPerEm() const { return settings() + 11; }
  std::size_t width() const { return unitsPerEm() + 8; }
  std::size_t height() const { return width() + 2; }
  std::size_t glyphCount() const { return width() + 4; }
  // A list is a 32-bit count followed by records of fixed size, here 18 bytes. With the count at
  // 47, glyph 0 starts at 51 and glyph 1 at 69.
  std::size_t glyph(std::size_t i) const { return glyphCount() + 4 + 18 * i; }
  // Skips the glyph records, then the kerning list: 4 bytes of count and 6 for each pair. The
  // methods that take a font use its list sizes, so it must be the font the bytes were encoded
  // from, with its counts not yet altered.
  std::size_t pieceCount(const FontAtlas& font) const { return glyph(font.glyphs().size()) + 4 + 6 * font.kerning().size(); }
  std::size_t piece(const FontAtlas& font, std::size_t i) const { return pieceCount(font) + 4 + 12 * i; }
  std::size_t componentCount(const FontAtlas& font) const { return piece(font, font.pieces().size()); }
  std::size_t component(const FontAtlas& font, std::size_t i) const { return componentCount(font) + 4 + 8 * i; }
  // One past the last component, which is where the picture's bytes begin, as no count stands
  // before them.
  std::size_t picture(const FontAtlas& font) const { return component(font, font.components().size()); }
};

// Low byte first, whatever the byte order of the machine: 300 (0x012C) is written as 2C 01.
// Overwrites in place and never grows the buffer, so at + 1 must lie inside it.
void put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v & 0xFFU);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8U);
}

// Low half first, so all four bytes run from lowest to highest: 0x10000000 becomes 00 00 00 10.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  put16(b, at, static_cast<std::uint16_t>(v & 0xFFFFU));
  put16(b, at + 2, static_cast<std::uint16_t>(v >> 16U));
}

// Writes the checksum that matches the payload, so a change gets past it to the checks
// behind it.
void reseal(Bytes& b) {
  // This is 32-bit FNV-1a: xor the byte in, then multiply, with the product wrapping modulo 2^32.
  // The sum starts at byte 16, so the version at 4 and the payload length at 8 can be changed
  // without resealing, while a change to the payload needs it.
  std::uint32_t h = 2166136261U;
  for (std::size_t i = 16; i < b.size(); ++i) {
    h ^= b[i];
    h *= 16777619U;
  }
  put32(b, 12, h);
}

// A file that cannot be opened gives an empty vector and no error, which the tests below use to
// skip when the system font is not installed. Binary mode keeps line-end bytes untouched, so sizes
// and offsets hold on any platform.
Bytes fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(FontAtlas, ARoundTripKeepsEverything) {
  WISP_NEED_TEST_FONT(font);
  std::string error;
  const Bytes bytes = font.encode();
  const std::optional<FontAtlas> back = FontAtlas::decode(bytes, error);
  ASSERT_TRUE(back.has_value()) << error;
  EXPECT_EQ(back->name(), font.name());
  EXPECT_EQ(back->sdf(), font.sdf());
  EXPECT_EQ(back->metrics(), font.metrics());
  EXPECT_EQ(back->glyphs(), font.glyphs());
  EXPECT_EQ(back->kerning(), font.kerning());
  EXPECT_EQ(back->pieces(), font.pieces());
  EXPECT_EQ(back->components(), font.components());
  EXPECT_EQ(back->pixels(), font.pixels());
  // The serial tells atlas objects apart, not their contents, so it must differ even though all
  // the parts compared above are equal.
  EXPECT_NE(back->serial(), font.serial()) << "a GPU cache must not take the copy for the original";
  // The picture a byte a pixel, after the glyphs, the kerning, the pieces and the components.
  EXPECT_EQ(bytes.size(), FileLayout(font).picture(font) + font.pixels().size());

  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("wisp-atlas-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string file = (folder / "font.atlas").string();
  ASSERT_TRUE(font.save(file, error)) << error;
  // A saved file is exactly what encode() returns, with nothing added around it.
  EXPECT_EQ(fileBytes(file), bytes);
  const std::optional<FontAtlas> loaded = FontAtlas::load(file, error);
  ASSERT_TRUE(loaded.has_value()) << error;
  EXPECT_EQ(loaded->glyphs(), font.glyphs());

  // Emptied first, so the text searched for below can only come from the failing save. That save
  // names a folder that was not created, and it must report the path and not make the folder.
  error.clear();
  EXPECT_FALSE(font.save((folder / "missing" / "font.atlas").string(), error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_FALSE(FontAtlas::load((folder / "absent.atlas").string(), error).has_value());
  EXPECT_NE(error.find("absent.atlas"), std::string::npos) << error;
  fs::remove_all(folder);
}

// Atlases of the earlier formats still read, to the same atlas: version 3 had no pieces
// or components (every glyph its own picture), version 2 also held the differences with
// runs of zeros coded as a zero and the run's length, version 1 the pixels themselves,
// with the same runs.
TEST(FontAtlas, AtlasesOfTheEarlierFormatsStillRead) {
  const Bytes ttf = fileBytes(FontLoader::kSystemFont);
  if (ttf.empty()) GTEST_SKIP() << "no " << FontLoader::kSystemFont;
  FontBakeSettings settings;
  settings.emPixels = 16.0f;
  // The earlier formats have no place for pieces and components, so the font is baked with a
  // picture for each glyph. Otherwise the old files built here could not describe the same atlas.
  settings.composites = false;
  std::string error;
  const std::optional<FontAtlas> font = FontBaker::bake(ttf, settings, error);
  ASSERT_TRUE(font.has_value()) << error;
  const Bytes current = font->encode();
  const FileLayout at(*font);
  const std::size_t listsAt = at.pieceCount(*font);
  const std::size_t pictureAt = at.picture(*font);
  ASSERT_EQ(pictureAt, listsAt + 8) << "no pieces, no components: two counts of 0";
  // Builds an old file from the current one: the header, name, settings, glyphs and kerning are
  // kept, the two counts of 0 are dropped, and the given picture is appended with its runs of
  // zeros coded. The bytes 7 0 0 0 9 become 7 0 3 9.
  const auto withRuns = [&](std::span<const std::uint8_t> pixels, std::uint32_t version) {
    Bytes old(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(listsAt));
    for (std::size_t i = 0; i < pixels.size();) {
      // A run stops at 255 because its length must fit a byte. A longer one is split by the outer
      // loop: 300 zeros become 0 255 0 45.
      std::size_t run = 0;
      while (run < 255 && i + run < pixels.size() && pixels[i + run] == 0) ++run;
      // A value other than zero stands for itself. Zeros take the other path, even a single one,
      // which becomes 0 1, so a reader can take any zero as the start of a pair.
      if (run == 0) {
        old.push_back(pixels[i++]);
        continue;
      }
      old.push_back(0);
      old.push_back(static_cast<std::uint8_t>(run));
      i += run;
    }
    // The copied header still describes the current format, so the version and the payload length
    // (the size without the 16 header bytes) are written anew. The checksum is made after the
    // picture is appended, as it covers that too.
    put32(old, 4, version);
    put32(old, 8, static_cast<std::uint32_t>(old.size() - 16));
    reseal(old);
    return old;
  };
  // The picture as the current format stores it, viewed inside `current` without a copy, so
  // `current` must stay unchanged while this is in use.
  const std::span<const std::uint8_t> differences(current.data() + pictureAt, current.size() - pictureAt);
  // Version 3 differs from the current format by the two missing counts alone: its differences go
  // in as they are, without coding runs.
  Bytes third(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(listsAt));
  third.insert(third.end(), differences.begin(), differences.end());
  put32(third, 4, FontAtlas::kNoComponentsVersion);
  put32(third, 8, static_cast<std::uint32_t>(third.size() - 16));
  reseal(third);
  // Version 1 is given the pixels and version 2 the differences, yet all three files must decode
  // to the same pixels, which shows that the version number picks the way the picture is undone.
  for (const Bytes& old : {withRuns(font->pixels(), FontAtlas::kPlainPictureVersion),
                           withRuns(differences, FontAtlas::kRunsOfDifferencesVersion), third}) {
    const std::optional<FontAtlas> back = FontAtlas::decode(old, error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->pixels(), font->pixels());
    EXPECT_EQ(back->glyphs(), font->glyphs());
    EXPECT_EQ(back->kerning(), font->kerning());
  }
}

TEST(FontAtlas, DamagedFilesAreRefusedSayingWhy) {
  WISP_NEED_TEST_FONT(font);
  const Bytes good = font.encode();
  const FileLayout at(font);
  struct Case {
    const char* what;
    // Changes a copy of the good bytes in place. The lambdas that reach a field capture the layout
    // and the font by reference, so both must outlive the table.
    std::function<void(Bytes&)> damage;
    const char* expected;  // part of the error
  };
  // Rows that alter the payload and expect an error other than the checksum's call reseal, or the
  // checksum would refuse them first. The rows cut in half or a byte too long are not resealed and
  // still expect a message about length, so decode has to compare the length before the checksum.
  const Case table[] = {
      {"empty", [](Bytes& b) { b.clear(); }, "does not start with"},
      {"another kind of file", [](Bytes& b) { std::memcpy(b.data(), "\x89PNG", 4); }, "does not start with"},
      {"cut inside the header", [](Bytes& b) { b.resize(10); }, "header"},
      {"a later format version", [](Bytes& b) { put32(b, 4, 5); }, "version 5"},
      {"no format version", [](Bytes& b) { put32(b, 4, 0); }, "version 0"},
      {"cut in half", [](Bytes& b) { b.resize(b.size() / 2); }, "cut short"},
      {"a byte too many", [](Bytes& b) { b.push_back(0); }, "unexpected bytes"},
      {"a picture byte changed", [](Bytes& b) { b[b.size() - 100] ^= 0x55U; }, "checksum"},
      {"a name longer than allowed", [&](Bytes& b) { put16(b, 16, 300); reseal(b); }, "name"},
      {"no units per em", [&](Bytes& b) { put16(b, at.unitsPerEm(), 0); reseal(b); }, "units per em"},
      {"a picture without pixels", [&](Bytes& b) { put16(b, at.width(), 0); reseal(b); }, "no pixels"},
      {"a picture smaller than its data", [&](Bytes& b) { put16(b, at.height(), 8); reseal(b); }, "more pixels"},
      // Found out before room for 4 GB of pixels is made.
      {"a picture larger than its data can fill",
       [&](Bytes& b) { put16(b, at.width(), 65535); put16(b, at.height(), 65535); reseal(b); },
       "65535x65535 picture cannot come from the"},
      {"more glyphs than the file holds", [&](Bytes& b) { put32(b, at.glyphCount(), 0x10000000U); reseal(b); },
       "cut short in its glyphs"},
      {"a glyph outside the picture", [&](Bytes& b) { put16(b, at.glyph(40) + 10, 60000); reseal(b); }, "outside"},
      {"glyphs out of order", [&](Bytes& b) { put32(b, at.glyph(1), 0x20); reseal(b); }, "out of order"},
      {"a bake size that is not a number",
       [&](Bytes& b) { put32(b, at.settings(), 0x7FC00000U); reseal(b); }, "bake size"},
      {"more pieces than the file holds", [&](Bytes& b) { put32(b, at.pieceCount(font), 70000); reseal(b); },
       "cut short in its pieces"},
      {"a piece outside the picture", [&](Bytes& b) { put16(b, at.piece(font, 0) + 6, 60000); reseal(b); },
       "piece 0 lies outside"},
      {"more components than the file holds",
       [&](Bytes& b) { put32(b, at.componentCount(font), 0x20000000U); reseal(b); }, "cut short in its components"},
      {"a component of a glyph the atlas lacks", [&](Bytes& b) { put16(b, at.component(font, 0), 65535); reseal(b); },
       "does not have"},
      {"a component of a picture the atlas lacks",
       [&](Bytes& b) { put16(b, at.component(font, 0) + 2, 65535); reseal(b); }, "shows picture 65535"},
      {"components out of order", [&](Bytes& b) { put16(b, at.component(font, 2), 0); reseal(b); }, "out of order"},
      {"a component of a glyph with a picture of its own",
       [&](Bytes& b) { put16(b, at.component(font, 0), static_cast<std::uint16_t>(font.indexOf(U'A'))); reseal(b); },
       "picture of its own"},
      {"a component that shows a glyph made of components",
       [&](Bytes& b) { put16(b, at.component(font, 0) + 2, font.components()[0].glyph); reseal(b); },
       "made of components itself"},
  };
  for (const Case& c : table) {
    // Each row starts from the undamaged bytes, so damage does not add up from one row to the
    // next.
    Bytes bytes = good;
    c.damage(bytes);
    std::string error;
    EXPECT_FALSE(FontAtlas::decode(bytes, error).has_value()) << c.what;
    // Being refused is not enough: the message must name the cause, otherwise a row could pass
    // because some other check caught it.
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
  }
}

TEST(FontAtlas, NoCutOrChangedByteIsReadInPartOrCrashes) {
  WISP_NEED_TEST_FONT(font);
  const Bytes good = font.encode();
  std::string error;
  // The step grows with the length: 0, 1, 2, 3, 5, 7, 10, 14, 19 and so on. Cuts are dense in the
  // header and sparse in the large picture, and the full length is never tried.
  for (std::size_t length = 0; length < good.size(); length += 1 + length / 3) {
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(FontAtlas::decode(cut, error).has_value()) << "cut at " << length;
  }
  // Changes that get past the checksum: whatever is read must be whole and in range.
  std::mt19937 random(7);
  // The distribution includes both its ends, so the changes fall from the first payload byte to
  // the last one before the picture, where the counts, offsets and sizes are.
  const std::size_t glyphsEnd = FileLayout(font).picture(font);
  std::uniform_int_distribution<std::size_t> where(16, glyphsEnd - 1);
  for (int i = 0; i < 400; ++i) {
    Bytes bytes = good;
    // Flips one bit, going through the eight positions in turn. Xor with a value that is not zero
    // always changes the byte.
    bytes[where(random)] ^= static_cast<std::uint8_t>(1U << (i % 8));
    reseal(bytes);
    const std::optional<FontAtlas> read = FontAtlas::decode(bytes, error);
    // Either outcome is allowed, as a flipped bit may still give a valid atlas, such as one with
    // another letter in its name. What is accepted must then pass the bounds below.
    if (!read) continue;
    for (const FontGlyph& g : read->glyphs()) {
      ASSERT_LE(g.x + g.width, read->width());
      ASSERT_LE(g.y + g.height, read->height());
    }
    for (std::size_t g = 0; g < read->glyphs().size(); ++g) {
      for (const FontComponent& c : read->components(static_cast<int>(g))) {
        // The components handed out for a glyph must all belong to it, even when the changed bit
        // was in the component list.
        ASSERT_EQ(c.glyph, g);
        ASSERT_LE(read->picture(c).x + read->picture(c).width, read->width());
        ASSERT_LE(read->picture(c).y + read->picture(c).height, read->height());
      }
    }
    ASSERT_EQ(read->pixels().size(), static_cast<std::size_t>(read->width() * read->height()));
  }
}

TEST(FontBaker, BakesTheCharactersInterfaceTextUses) {
  WISP_NEED_TEST_FONT(font);
  for (char32_t c = 0x20; c <= 0x7E; ++c) EXPECT_GE(font.indexOf(c), 0) << static_cast<unsigned>(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) EXPECT_GE(font.indexOf(c), 0) << static_cast<unsigned>(c);
  for (char32_t c : {U'\u2026', U'\u2022', U'\u20AC', U'\uFFFD'}) EXPECT_GE(font.indexOf(c), 0) << static_cast<unsigned>(c);
  // A character the atlas lacks is drawn as U+FFFD.
  EXPECT_EQ(font.indexOf(0x4E2D), -1);
  // The same lookup in two forms: indexOf says -1 for a missing character, while indexOrFallback
  // gives the index of the replacement character.
  EXPECT_EQ(font.indexOrFallback(0x4E2D), font.indexOf(0xFFFD));

  // Capitals sit on the baseline: their field starts one padding below it.
  const FontGlyph& h = font.glyphOrFallback(U'H');
  const TextRect q = font.quad(h);
  // The quad is measured in ems and the padding in pixels, hence the division. At 16 pixels an em,
  // a padding of 4 would be 0.25 em, and the tolerance of one and a half pixels about 0.094 em.
  const float padding = static_cast<float>(font.sdf().padding) / font.sdf().emPixels;
  EXPECT_NEAR(q.y, -padding, 1.5f / font.sdf().emPixels);
  // The quad's top includes the padding above the letter, so taking it off leaves the height over
  // the baseline.
  EXPECT_NEAR(q.yMax() - padding, 0.73f, 0.03f) << "DejaVu's capitals are 0.73 em high";
  EXPECT_EQ(font.glyphOrFallback(U' ').width, 0) << "a space has no picture";
  EXPECT_GT(font.advance(font.glyphOrFallback(U' ')), 0.0f);
  // Letters the font builds of others are their parts: À is A's picture and a capital's
  // accent (a piece: it has no code point), é is e's and the acute accent's, both moved by
  // the font's offsets; neither has a picture of its own.
  const auto& components = [&](char32_t c) { return font.components(font.indexOf(c)); };
  // An ASSERT, because the lines after it index both parts.
  ASSERT_EQ(components(U'\u00C0').size(), 2U);
  EXPECT_EQ(font.glyphOrFallback(U'\u00C0').width, 0);
  EXPECT_EQ(components(U'\u00C0')[0].picture, font.indexOf(U'A'));
  // Pictures are numbered through glyphs and pieces together: a number below the glyph count is a
  // glyph's own picture, and one from the glyph count on is a piece.
  EXPECT_GE(components(U'\u00C0')[1].picture, font.glyphs().size());
  EXPECT_GT(components(U'\u00C0')[1].y, 0) << "the accent sits above the letter";
  ASSERT_EQ(components(U'\u00E9').size(), 2U);
  EXPECT_EQ(components(U'\u00E9')[0].picture, font.indexOf(U'e'));
  EXPECT_EQ(components(U'\u00E9')[1].picture, font.indexOf(U'\u00B4'));
  EXPECT_TRUE(components(U'A').empty());
  // Each accent's picture once: a piece for each of the few accents without a code point.
  EXPECT_LE(font.pieces().size(), 16U);
  // Kerning from the font's tables: "AV" and "To" come closer together.
  EXPECT_LT(font.kerning(font.indexOf(U'A'), font.indexOf(U'V')), 0.0f);
  EXPECT_LT(font.kerning(font.indexOf(U'T'), font.indexOf(U'o')), 0.0f);
  // A pair the font does not adjust gives exactly zero.
  EXPECT_EQ(font.kerning(font.indexOf(U'o'), font.indexOf(U'o')), 0.0f);
}

// A field kept in steps is the plain field rounded to them (the top, 255, stands for 256):
// no value moves by more than half a step, the edge's value stays, the zeros around the
// glyphs stay zeros, and the glyphs and kerning are the same.
TEST(FontBaker, AFieldInStepsIsThePlainFieldRounded) {
  const Bytes ttf = fileBytes(FontLoader::kSystemFont);
  if (ttf.empty()) GTEST_SKIP() << "no " << FontLoader::kSystemFont;
  FontBakeSettings plainSettings;
  plainSettings.emPixels = 16.0f;
  plainSettings.padding = 4;
  FontBakeSettings steppedSettings = plainSettings;
  steppedSettings.fieldStep = 4;
  std::string error;
  const std::optional<FontAtlas> plain = FontBaker::bake(ttf, plainSettings, error);
  const std::optional<FontAtlas> stepped = FontBaker::bake(ttf, steppedSettings, error);
  ASSERT_TRUE(plain && stepped) << error;
  // Equal sizes are required before the loop, which reads both pictures with the same index.
  ASSERT_EQ(plain->pixels().size(), stepped->pixels().size());
  ASSERT_EQ(plain->glyphs().size(), stepped->glyphs().size());
  EXPECT_EQ(plain->kerning().size(), stepped->kerning().size());
  int moved = 0;
  for (std::size_t i = 0; i < plain->pixels().size(); ++i) {
    const int before = plain->pixels()[i];
    const int after = stepped->pixels()[i];
    // With steps of 4, a value of 101 goes to 100 and moves by 1, while 254 goes up to 256, which
    // does not fit a byte and is kept as 255.
    ASSERT_TRUE(after % 4 == 0 || after == 255) << i << ": " << after;
    ASSERT_LE(std::abs(after - before), 2) << i;
    // Zero and the edge's value are held to a stricter rule than the rest, which may move by up to
    // 2: they must not move at all.
    if (before == 0 || before == plain->sdf().onEdge) {
      ASSERT_EQ(after, before) << i;
    }
    moved += after != before;
  }
  // Without this the test would also pass if the step were ignored and both pictures came out the
  // same.
  EXPECT_GT(moved, 0);

  // None, an odd one, one too large and a negative one: each must be refused with an error about
  // the step, not rounded to a usable value.
  for (int bad : {0, 3, 64, -4}) {
    FontBakeSettings settings = plainSettings;
    settings.fieldStep = bad;
    EXPECT_FALSE(FontBaker::bake(ttf, settings, error).has_value()) << bad;
    EXPECT_NE(error.find("step"), std::string::npos) << error;
  }
}

TEST(FontBaker, RefusesWhatIsNotAWholeTrueTypeFont) {
  const Bytes ttf = fileBytes(FontLoader::kSystemFont);
  if (ttf.empty()) GTEST_SKIP() << "no " << FontLoader::kSystemFont;
  std::mt19937 random(3);
  Bytes noise(4000);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  // Only the four-byte tag changes to that of a font collection. The tables behind it are still
  // the whole font's, so the refusal has to come from the tag.
  Bytes collection = ttf;
  std::memcpy(collection.data(), "ttcf", 4);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case table[] = {
      {"empty", {}},
      {"noise", noise},
      {"the first kilobyte", Bytes(ttf.begin(), ttf.begin() + 1024)},
      {"the first half", Bytes(ttf.begin(), ttf.begin() + static_cast<std::ptrdiff_t>(ttf.size() / 2))},
      {"a collection", collection},
  };
  for (const Case& c : table) {
    std::string error;
    EXPECT_FALSE(FontBaker::bake(c.bytes, FontBakeSettings{}, error).has_value()) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  FontBakeSettings tiny;
  // The font itself is good here, so the size of zero is what must be refused, and the error has
  // to say so.
  tiny.emPixels = 0.0f;
  EXPECT_FALSE(FontBaker::bake(ttf, tiny, error).has_value());
  EXPECT_NE(error.find("bake size"), std::string::npos) << error;
  // The error must carry the path, since a caller who bakes from a file needs to know which one
  // could not be read.
  EXPECT_FALSE(FontBaker::bakeFile("/nonexistent/font.ttf", FontBakeSettings{}, error).has_value());
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine

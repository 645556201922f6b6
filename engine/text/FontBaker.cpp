/*
 * Turns the bytes of a TrueType font into a FontAtlas by way of stb_truetype. The settings and the
 * font are checked first, then the wanted characters are taken in code point order, each given a
 * distance field picture or noted down as parts. Once all glyphs are known, the parts are matched
 * to pictures, and pieces are baked for those no glyph shows. After that the pictures are packed
 * and copied, the kerning is gathered, and FontAtlas::make checks the result. Glyphs, font glyph
 * indices and bitmaps are tied together by position alone, so their order must not change on the
 * way.
 */
#include "engine/text/FontBaker.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <numeric>

#include "engine/prefs/DurableFile.h"
#include "engine/text/FontCompositeGlyph.h"
#include "engine/text/FontFileCheck.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

namespace {

// stb_truetype allocates the field, so it has to go back through the library's own free function,
// not delete.
struct FreeSdf {
  void operator()(unsigned char* p) const { stbtt_FreeSDF(p, nullptr); }
};

// One baked field before it is packed. A blank has null pixels and a size of 0 by 0.
struct Bitmap {
  std::unique_ptr<unsigned char, FreeSdf> pixels;
  int width = 0;
  int height = 0;
  int offsetX = 0;
  int offsetY = 0;
};

bool fitsInt16(int v) { return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max(); }

// Rows of glyphs, tallest first, one pixel apart so that filtering never reads a
// neighbour. Returns the picture's height, or 0 when a glyph is wider than the picture.
int pack(std::vector<FontGlyph>& glyphs, int width) {
  // Sorts indices, not the glyphs: components and kerning refer to glyphs by position. The stable
  // sort keeps glyphs of equal height in their given order, so the same input packs the same way.
  std::vector<std::size_t> order(glyphs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return glyphs[a].height > glyphs[b].height; });
  int x = 1;
  int y = 1;
  int rowHeight = 0;
  for (std::size_t i : order) {
    FontGlyph& g = glyphs[i];
    if (g.width == 0 || g.height == 0) continue;
    // The 2 is the free pixel at each side: in a picture 256 wide, a glyph of 254 fits and one of
    // 255 does not.
    if (g.width + 2 > width) return 0;
    // At x = 200 in a width of 256, a glyph 60 wide would need 261, so it opens a new row below
    // the tallest glyph of this one.
    if (x + g.width + 1 > width) {
      x = 1;
      y += rowHeight + 1;
      rowHeight = 0;
    }
    g.x = static_cast<std::uint16_t>(x);
    g.y = static_cast<std::uint16_t>(y);
    x += g.width + 1;
    rowHeight = std::max(rowHeight, static_cast<int>(g.height));
  }
  const int used = y + rowHeight + 1;
  // Rounded up to a multiple of 4, so 45 rows become 48. Even with nothing but blanks the result
  // is 4, which leaves 0 free to mean failure.
  return (used + 3) / 4 * 4;
}

}  // namespace

// Printable ASCII, then Latin-1 without its control characters, then the symbols: 95 + 96 + 19 =
// 210 code points.
std::vector<char32_t> FontBakeSettings::defaultCodepoints() {
  std::vector<char32_t> out;
  for (char32_t c = 0x20; c <= 0x7E; ++c) out.push_back(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) out.push_back(c);
  const char32_t symbols[] = {
      0x2013, 0x2014,                  // en and em dashes
      0x2018, 0x2019, 0x201C, 0x201D,  // curly quotes
      0x2022, 0x2026,                  // bullet, ellipsis
      0x20AC, 0x2122,                  // euro, trade mark
      0x2190, 0x2191, 0x2192, 0x2193,  // arrows
      0x2605, 0x2665, 0x2713, 0x2717,  // star, heart, check, cross
      0xFFFD,                          // what stands in for characters the font lacks
  };
  out.insert(out.end(), std::begin(symbols), std::end(symbols));
  return out;
}

std::optional<FontAtlas> FontBaker::bake(std::span<const std::uint8_t> ttf, const FontBakeSettings& settings,
                                         std::string& error) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(settings.emPixels >= 4.0f && settings.emPixels <= 512.0f)) {
    error = "the bake size must be 4 to 512 pixels per em";
    return std::nullopt;
  }
  if (settings.padding < 1 || settings.padding > 64 || settings.atlasWidth < 16 || settings.atlasWidth > 8192) {
    error = "the padding must be 1 to 64 pixels and the atlas 16 to 8192 pixels wide";
    return std::nullopt;
  }
  // A power of two shares no bit with the number below it: 8 & 7 is 0, but 12 & 11 is 8.
  if (settings.fieldStep < 1 || settings.fieldStep > 32 || (settings.fieldStep & (settings.fieldStep - 1)) != 0) {
    error = "the field's step must be 1, 2, 4, 8, 16 or 32";
    return std::nullopt;
  }
  // Has to come before stb_truetype sees the bytes, as that library does not check a font's
  // offsets against its size.
  const std::optional<FontFileCheck> font = FontFileCheck::check(ttf, error);
  if (!font) return std::nullopt;

  stbtt_fontinfo info;
  // The info keeps a pointer into `ttf` and no copy, so the bytes must stay in place for as long
  // as it is used.
  if (stbtt_InitFont(&info, ttf.data(), 0) == 0) {
    error = "the font's tables cannot be read";
    return std::nullopt;
  }
  FontAtlas::Parts atlas;
  atlas.name = settings.name;
  atlas.metrics.unitsPerEm = font->unitsPerEm();
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  if (!fitsInt16(ascent) || !fitsInt16(descent) || !fitsInt16(lineGap)) {
    error = "the font's vertical metrics are out of range";
    return std::nullopt;
  }
  atlas.metrics.ascent = static_cast<std::int16_t>(ascent);
  atlas.metrics.descent = static_cast<std::int16_t>(descent);
  atlas.metrics.lineGap = static_cast<std::int16_t>(lineGap);

  const float scale = settings.emPixels / static_cast<float>(atlas.metrics.unitsPerEm);
  const auto onEdge = static_cast<unsigned char>(128);
  // Brightness drops from 128 at the outline to 0 at the padding's outer rim: with a padding of 8,
  // each pixel of distance is 16 steps.
  const float distanceScale = static_cast<float>(onEdge) / static_cast<float>(settings.padding);
  atlas.sdf = {settings.emPixels, static_cast<std::uint16_t>(settings.padding), onEdge, distanceScale};

  std::vector<char32_t> wanted = settings.codepoints;
  // FontAtlas wants its glyphs ascending by code point. Dropping duplicates here also keeps each
  // character to one glyph.
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  // Bakes one font glyph into `b` and copies its placement to `g`. A blank counts as success;
  // false means a measurement does not fit the atlas's 16-bit fields.
  const auto bakePicture = [&](int index, FontGlyph& g, Bitmap& b) {
    b.pixels.reset(stbtt_GetGlyphSDF(&info, scale, index, settings.padding, onEdge, distanceScale, &b.width,
                                     &b.height, &b.offsetX, &b.offsetY));
    if (!b.pixels) b.width = b.height = b.offsetX = b.offsetY = 0;  // a blank, such as space
    if (b.width > 0xFFFF || b.height > 0xFFFF || !fitsInt16(b.offsetX) || !fitsInt16(b.offsetY)) return false;
    g.offsetX = static_cast<std::int16_t>(b.offsetX);
    g.offsetY = static_cast<std::int16_t>(b.offsetY);
    g.width = static_cast<std::uint16_t>(b.width);
    g.height = static_cast<std::uint16_t>(b.height);
    return true;
  };
  // A glyph the font builds of others, placed by offsets alone and each of an outline of
  // its own, as those parts; else none (it gets a picture).
  const auto partsOf = [&](int index) {
    std::vector<FontCompositeGlyph::Part> parts = FontCompositeGlyph::parts(font->outline(ttf, index));
    for (const FontCompositeGlyph::Part& p : parts) {
      // One unfit part gives up the whole split, and the glyph is then baked as a single picture.
      // Parts that are themselves composites are unfit because a component's picture may not have
      // components. The range checks let the offsets be narrowed to 16 bits later.
      if (!font->outlineInside(p.glyph) || !fitsInt16(p.x) || !fitsInt16(p.y) ||
          !FontCompositeGlyph::parts(font->outline(ttf, p.glyph)).empty())
        return std::vector<FontCompositeGlyph::Part>{};
    }
    return parts;
  };
  // Parts wait here because a later character may turn out to show the same font glyph, and
  // because pieces are numbered after the last glyph. Note the two numberings: `glyph` is an atlas
  // index, `part.glyph` a font glyph index.
  struct Pending {
    std::uint16_t glyph;  // in the atlas
    FontCompositeGlyph::Part part;
  };
  std::vector<Pending> pending;
  std::vector<int> glyphIndices;
  std::vector<Bitmap> bitmaps;
  for (char32_t c : wanted) {
    if (c > 0x10FFFF) continue;
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
    // Index 0 is the font's missing-glyph shape. Storing it would make the atlas claim characters
    // the font does not have.
    if (index == 0 && c != 0) continue;  // the font has no glyph for it
    if (!font->outlineInside(index)) {
      error = "the outline of glyph " + std::to_string(index) + " lies outside the font file";
      return std::nullopt;
    }
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    FontGlyph g;
    g.codepoint = c;
    Bitmap b;
    const std::vector<FontCompositeGlyph::Part> parts =
        settings.composites ? partsOf(index) : std::vector<FontCompositeGlyph::Part>{};
    // The glyph is not in the list yet, so the list's size is the index it is about to get. Parts
    // are thus noted in ascending glyph order, as the atlas's components must be.
    for (const FontCompositeGlyph::Part& p : parts)
      pending.push_back({static_cast<std::uint16_t>(atlas.glyphs.size()), p});
    // bakePicture runs only when there are no parts; a glyph with parts keeps a size of 0 and
    // takes no room in the picture.
    if (advance < 0 || !fitsInt16(advance) || (parts.empty() && !bakePicture(index, g, b))) {
      error = "glyph " + std::to_string(index) + " has measurements out of range";
      return std::nullopt;
    }
    g.advance = static_cast<std::int16_t>(advance);
    atlas.glyphs.push_back(g);
    glyphIndices.push_back(index);
    bitmaps.push_back(std::move(b));
  }
  if (atlas.glyphs.empty()) {
    error = "the font has none of the wanted characters";
    return std::nullopt;
  }

  // Each part shows the picture of a baked glyph of the same font glyph, else a piece of
  // its own, baked once however many glyphs use it.
  std::vector<Bitmap> pieceBitmaps;
  std::vector<std::pair<int, std::uint16_t>> pictureOf;  // font glyph, picture
  // Glyphs without pixels, blanks and those made of parts, are left out, so no component can point
  // at an empty picture.
  for (std::size_t i = 0; i < glyphIndices.size(); ++i)
    if (bitmaps[i].pixels) pictureOf.emplace_back(glyphIndices[i], static_cast<std::uint16_t>(i));
  for (const Pending& p : pending) {
    const auto known = std::find_if(pictureOf.begin(), pictureOf.end(), [&](const auto& e) { return e.first == p.part.glyph; });
    std::uint16_t picture = 0;
    if (known != pictureOf.end()) {
      picture = known->second;
    } else {
      FontGlyph piece;
      Bitmap b;
      if (!bakePicture(p.part.glyph, piece, b)) {
        error = "glyph " + std::to_string(p.part.glyph) + " has measurements out of range";
        return std::nullopt;
      }
      if (!b.pixels) continue;  // a blank part draws nothing
      // Glyphs and pieces share one 16-bit numbering, glyphs first: with 210 glyphs the first
      // piece is picture 210, and 65535 is the last number possible.
      if (atlas.glyphs.size() + atlas.pieces.size() >= 0x10000) {
        error = "the font's glyphs and their parts are too many for an atlas";
        return std::nullopt;
      }
      picture = static_cast<std::uint16_t>(atlas.glyphs.size() + atlas.pieces.size());
      pictureOf.emplace_back(p.part.glyph, picture);
      atlas.pieces.push_back(piece);
      pieceBitmaps.push_back(std::move(b));
    }
    atlas.components.push_back({p.glyph, picture, static_cast<std::int16_t>(p.part.x), static_cast<std::int16_t>(p.part.y)});
  }

  // The glyphs' and the pieces' pictures are packed together.
  std::vector<FontGlyph> pictures = atlas.glyphs;
  // Glyphs then pieces, the same order the bitmaps get on the next line, so that pictures[i] is
  // drawn from bitmaps[i].
  pictures.insert(pictures.end(), atlas.pieces.begin(), atlas.pieces.end());
  for (Bitmap& b : pieceBitmaps) bitmaps.push_back(std::move(b));
  atlas.width = settings.atlasWidth;
  atlas.height = pack(pictures, atlas.width);
  if (atlas.height == 0) {
    error = "a glyph is wider than the " + std::to_string(atlas.width) + " pixel wide atlas";
    return std::nullopt;
  }
  // Brings the packed positions back, split where the glyphs end and the pieces begin.
  std::copy(pictures.begin(), pictures.begin() + static_cast<std::ptrdiff_t>(atlas.glyphs.size()), atlas.glyphs.begin());
  std::copy(pictures.begin() + static_cast<std::ptrdiff_t>(atlas.glyphs.size()), pictures.end(), atlas.pieces.begin());
  atlas.pixels.assign(static_cast<std::size_t>(atlas.width) * static_cast<std::size_t>(atlas.height), 0);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const FontGlyph& g = pictures[i];
    // A blank has no rows, so its null pixels are never read. Gaps between pictures stay 0, the
    // value farthest outside an outline.
    for (int row = 0; row < g.height; ++row) {
      const auto* from = bitmaps[i].pixels.get() + static_cast<std::size_t>(row) * g.width;
      auto* to = atlas.pixels.data() + (static_cast<std::size_t>(g.y) + static_cast<std::size_t>(row)) *
                                            static_cast<std::size_t>(atlas.width) + g.x;
      std::memcpy(to, from, g.width);
    }
  }
  if (settings.fieldStep > 1) {
    // To the nearest step (the edge's value is a multiple of it and stays); 256 is kept
    // as 255.
    const int step = settings.fieldStep;
    // With a step of 8, 131 becomes 128 and 133 becomes 136; 0 stays 0, so the gaps are unchanged.
    for (std::uint8_t& v : atlas.pixels) v = static_cast<std::uint8_t>(std::min(255, (v + step / 2) / step * step));
  }

  // Every ordered pair of baked glyphs, asked of the font's kerning (class-based pairs
  // included); most are zero and are left out. A glyph made of components kerns as the
  // letter under its accent where it has no pair of its own (FontAtlas::kerning), so its
  // pairs are kept only where they differ from that letter's, a zero included.
  std::vector<std::size_t> kernsAs(glyphIndices.size());
  std::iota(kernsAs.begin(), kernsAs.end(), std::size_t{0});
  // Going backwards lets a glyph's earliest component write last and win. Pieces are numbered past
  // the end of kernsAs and have no kerning to lend, so they are passed over.
  for (auto c = atlas.components.rbegin(); c != atlas.components.rend(); ++c)  // each glyph's first
    if (c->picture < kernsAs.size()) kernsAs[c->glyph] = c->picture;
  const auto kern = [&](std::size_t a, std::size_t b) {
    const int k = stbtt_GetGlyphKernAdvance(&info, glyphIndices[a], glyphIndices[b]);
    return fitsInt16(k) ? k : 0;
  };
  // Left outside, right inside gives the order FontAtlas keeps its pairs in. The work grows with
  // the square of the glyphs: 210 of them make 44100 pairs.
  for (std::size_t a = 0; a < glyphIndices.size(); ++a) {
    for (std::size_t b = 0; b < glyphIndices.size(); ++b) {
      const int k = kern(a, b);
      const bool derived = kernsAs[a] != a || kernsAs[b] != b;
      // If T with e kerns by -100, T with é is left out when it is also -100. When it is 0, that 0
      // is stored, or the lookup would answer -100.
      if (derived ? k == kern(kernsAs[a], kernsAs[b]) : k == 0) continue;
      atlas.kerning.push_back({static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), static_cast<std::int16_t>(k)});
    }
  }
  return FontAtlas::make(std::move(atlas), error);
}

// Reads the font file and bakes it; errors from either step come back with the path in front.
std::optional<FontAtlas> FontBaker::bakeFile(const std::string& path, const FontBakeSettings& settings,
                                             std::string& error) {
  std::error_code ec;
  // The error_code form reports a missing or unreadable file through `ec` instead of throwing.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = "font '" + path + "': " + ec.message();
    return std::nullopt;
  }
  if (size > 64U * 1024U * 1024U) {
    error = "font '" + path + "': " + std::to_string(size) + " bytes is too large for a font";
    return std::nullopt;
  }
  const FileReadResult file = readWholeFile(path, static_cast<std::size_t>(size));
  // Comparing with the size asked for earlier catches a file that became shorter in between, so
  // half a font is not baked.
  if (file.status != FileReadResult::Status::Read || file.bytes.size() != size) {
    error = "font '" + path + "': cannot be read";
    return std::nullopt;
  }
  std::string why;
  std::optional<FontAtlas> atlas =
      bake({reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()}, settings, why);
  if (!atlas) error = "font '" + path + "': " + why;
  return atlas;
}

}  // namespace engine

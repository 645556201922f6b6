#pragma once
// One font, baked: a single-channel picture of signed distance fields (one per glyph), the
// glyphs' places in it, their advances, the kerning between them and the font's vertical
// metrics. Everything a label needs to be measured and drawn, without the font file.
//
//   std::string error;
//   std::optional<FontAtlas> font = FontBaker::bake(ttfBytes, FontBakeSettings{}, error);
//   font->save("data/fonts/DejaVuSans-Bold.atlas", error);
//   std::optional<FontAtlas> again = FontAtlas::load("data/fonts/DejaVuSans-Bold.atlas", error);
//   const FontGlyph& g = font->glyphOrFallback(U'A');
//   float em = font->advance(g);                 // in ems: times the font size gives units
//
// Lengths come in ems (1 = the font size) unless said otherwise; the picture's rows go from
// the top down. A distance field is brighter inside a glyph: the outline is at onEdge()
// (of 255) and every distanceScale() steps of brightness are one pixel of the bake.
//
// A glyph the font builds of others (an accented letter) may have no picture of its own but
// components: other glyphs' pictures, or pieces (pictures without a code point, such as a
// capital's accent), each at an offset from its pen. Drawing it is drawing them.
//
//   for (const FontComponent& c : font->components(index)) { font->quad(c); font->uv(c); }
//
// The file (FontAtlas::save / load / encode / decode) is little-endian: "WFAT", a format
// version, the payload's size and checksum, then the name, the bake settings, the metrics,
// the glyphs, the kerning pairs, the pieces, the components and the picture: each pixel as
// its difference from a guess made of its neighbours, a byte each. Older versions still
// read: version 3 had no pieces or components, version 2 also coded runs of zeros as a
// zero and the run's length (up to 255), version 1 did that with the pixels themselves.
// Files of another version, cut,
// padded, damaged or with values out of range are refused with an error naming what was
// wrong, never read in part.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/text/FontComponent.h"
#include "engine/text/FontGlyph.h"
#include "engine/text/TextRect.h"

namespace engine {

class FontAtlas {
public:
  static constexpr std::uint32_t kFileVersion = 4;
  static constexpr std::uint32_t kPlainPictureVersion = 1;  // still read: its picture is stored as is
  static constexpr std::uint32_t kRunsOfDifferencesVersion = 2;  // still read
  static constexpr std::uint32_t kNoComponentsVersion = 3;  // still read: every glyph its own picture
  static constexpr char32_t kFallback = 0xFFFD;
  static constexpr std::size_t kMaxNameLength = 256;  // bytes

  // How the distance fields were made.
  struct Sdf {
    float emPixels = 0.0f;        // pixels of the bake per em
    std::uint16_t padding = 0;    // pixels of field around each glyph's outline
    std::uint8_t onEdge = 128;    // the brightness of the outline
    float distanceScale = 0.0f;   // brightness per pixel of distance
    friend bool operator==(const Sdf&, const Sdf&) = default;
  };
  // In font units; descent is negative (below the baseline).
  struct Metrics {
    std::uint16_t unitsPerEm = 0;
    std::int16_t ascent = 0;
    std::int16_t descent = 0;
    std::int16_t lineGap = 0;
    friend bool operator==(const Metrics&, const Metrics&) = default;
  };
  // Between two glyphs (indices into glyphs()), in font units; sorted by left, then right.
  struct KerningPair {
    std::uint16_t left = 0;
    std::uint16_t right = 0;
    std::int16_t adjust = 0;
    friend bool operator==(const KerningPair&, const KerningPair&) = default;
  };
  struct Parts {
    std::string name;
    Sdf sdf;
    Metrics metrics;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height, rows from the top
    std::vector<FontGlyph> glyphs;     // by code point, ascending
    std::vector<KerningPair> kerning;
    // Pictures only components show: their code points and advances are not used (0).
    std::vector<FontGlyph> pieces;
    // By glyph, ascending; a glyph's own in the order they are drawn. A glyph with
    // components has no picture of its own, and its components' pictures have none.
    std::vector<FontComponent> components;
  };

  // Checks the parts and makes an atlas of them; empty with the reason in `error` when
  // anything is out of range or inconsistent.
  static std::optional<FontAtlas> make(Parts parts, std::string& error);

  // Reading and writing. `error` names the file and the problem.
  bool save(const std::string& path, std::string& error) const;
  static std::optional<FontAtlas> load(const std::string& path, std::string& error);
  std::vector<std::uint8_t> encode() const;
  static std::optional<FontAtlas> decode(std::span<const std::uint8_t> bytes, std::string& error);

  const std::string& name() const { return parts_.name; }
  const Sdf& sdf() const { return parts_.sdf; }
  const Metrics& metrics() const { return parts_.metrics; }
  int width() const { return parts_.width; }
  int height() const { return parts_.height; }
  const std::vector<std::uint8_t>& pixels() const { return parts_.pixels; }
  const std::vector<FontGlyph>& glyphs() const { return parts_.glyphs; }
  const std::vector<KerningPair>& kerning() const { return parts_.kerning; }
  const std::vector<FontGlyph>& pieces() const { return parts_.pieces; }
  const std::vector<FontComponent>& components() const { return parts_.components; }
  // The glyph's components: none for a glyph drawn as its own picture (or a blank).
  std::span<const FontComponent> components(int index) const;
  // The picture a component shows: a glyph's or a piece's.
  const FontGlyph& picture(const FontComponent& c) const;
  // Tells atlases apart for GPU caches: each atlas made or read gets its own number.
  std::uint64_t serial() const { return serial_; }

  // The glyph's index, or -1 when the atlas has none for the code point.
  int indexOf(char32_t codepoint) const;
  // The glyph for the code point, else U+FFFD's, else '?', else the first glyph.
  int indexOrFallback(char32_t codepoint) const;
  const FontGlyph& glyphOrFallback(char32_t codepoint) const { return glyph(indexOrFallback(codepoint)); }
  const FontGlyph& glyph(int index) const { return parts_.glyphs[static_cast<std::size_t>(index)]; }

  // In ems.
  float ascent() const { return em(parts_.metrics.ascent); }
  float descent() const { return em(parts_.metrics.descent); }
  float lineGap() const { return em(parts_.metrics.lineGap); }
  float lineHeight() const { return ascent() - descent() + lineGap(); }
  float advance(const FontGlyph& g) const { return em(g.advance); }
  // A glyph made of components without a pair of its own with its neighbour kerns as its
  // first component's glyph (the letter under the accent); the baker keeps a pair, of 0 if
  // need be, wherever that would be wrong.
  float kerning(int left, int right) const;
  // The glyph's picture around the pen on the baseline (y up), and its texture coordinates
  // (min corner, max corner; v grows downwards with the rows).
  TextRect quad(const FontGlyph& g) const;
  std::array<float, 4> uv(const FontGlyph& g) const;
  // The same for a component, around the pen of the glyph it is part of.
  TextRect quad(const FontComponent& c) const;
  std::array<float, 4> uv(const FontComponent& c) const { return uv(picture(c)); }

private:
  float em(int fontUnits) const { return static_cast<float>(fontUnits) * unitToEm_; }
  const KerningPair* findKerning(int left, int right) const;
  int kernsAs(int index) const;

  Parts parts_;
  float unitToEm_ = 0.0f;
  std::array<std::int16_t, 256> latin_{};  // index by code point below 256, -1 for none
  // Where each glyph's components start in parts_.components (one more than the glyphs, for
  // the last one's end); empty when the atlas has none.
  std::vector<std::uint32_t> firstComponent_;
  int fallback_ = 0;
  std::uint64_t serial_ = 0;
};

}  // namespace engine

/*
 * Builds a font atlas out of loose parts and answers lookups on it. make() checks the parts,
 * stopping at the first fault with a message, and only then moves them in and derives its tables.
 * The ascending order demanded by the checks is what the binary searches for glyphs and kerning
 * pairs rely on later. A glyph may be composed of other pictures, which components(), picture()
 * and quad() lay out in ems and which kerning() falls back on.
 */
#include "engine/text/FontAtlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>

namespace engine {

namespace {

// Large enough for any font the game would bake, small enough that a damaged file cannot
// ask for an absurd allocation.
constexpr int kMaxSide = 8192;
// The last glyph index is then 65534 at most, which fits the 16 bits that findKerning casts
// indices to.
constexpr std::size_t kMaxGlyphs = 0xFFFF;
constexpr float kMaxEmPixels = 1024.0f;

// Pads to four hex digits: 'A' gives "U+0041", while 0x1F600 gives "U+1F600". Even a full 32-bit
// value needs only ten characters, so the buffer is long enough for a bad code point.
std::string codepointName(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

// Starts at 1 and counts atomically, so atlases made on different threads still get different
// numbers.
std::uint64_t nextSerial() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

bool checkGlyphs(const FontAtlas::Parts& p, std::string& error) {
  if (p.glyphs.empty()) {
    error = "it has no glyphs";
    return false;
  }
  if (p.glyphs.size() > kMaxGlyphs) {
    error = "it has " + std::to_string(p.glyphs.size()) + " glyphs (at most " + std::to_string(kMaxGlyphs) + ")";
    return false;
  }
  for (std::size_t i = 0; i < p.glyphs.size(); ++i) {
    const FontGlyph& g = p.glyphs[i];
    // The glyph's name is only written out for the error: a good atlas has hundreds.
    const auto which = [&] { return "glyph " + std::to_string(i) + " (" + codepointName(g.codepoint) + ")"; };
    if (g.codepoint > 0x10FFFF) {
      error = which() + " is not a Unicode code point";
      return false;
    }
    // Strictly ascending order rules out repeats as well. indexOf's binary search needs it, and so
    // does the filling of `latin_`, which stops at the first code point past 255.
    if (i > 0 && g.codepoint <= p.glyphs[i - 1].codepoint) {
      error = which() + " is out of order or repeated: glyphs go by code point, ascending";
      return false;
    }
    if (g.advance < 0) {
      error = which() + " has a negative advance";
      return false;
    }
    // Touching the edge is allowed: in a picture 100 wide, a glyph at x 90 may be 10 wide but not
    // 11.
    if (static_cast<int>(g.x) + g.width > p.width || static_cast<int>(g.y) + g.height > p.height) {
      error = which() + " lies outside the " + std::to_string(p.width) + "x" + std::to_string(p.height) + " picture";
      return false;
    }
  }
  return true;
}

bool checkKerning(const FontAtlas::Parts& p, std::string& error) {
  for (std::size_t i = 0; i < p.kerning.size(); ++i) {
    const FontAtlas::KerningPair& k = p.kerning[i];
    // Pairs name glyphs by index, not by code point.
    if (k.left >= p.glyphs.size() || k.right >= p.glyphs.size()) {
      error = "kerning pair " + std::to_string(i) + " names a glyph the atlas does not have";
      return false;
    }
    if (i > 0) {
      const FontAtlas::KerningPair& before = p.kerning[i - 1];
      // Ordered by left glyph, then by right: (3,5), (3,7), (4,1) passes. findKerning searches
      // with the same order.
      if (std::tie(k.left, k.right) <= std::tie(before.left, before.right)) {
        error = "kerning pair " + std::to_string(i) + " is out of order or repeated";
        return false;
      }
    }
  }
  return true;
}

bool checkPieces(const FontAtlas::Parts& p, std::string& error) {
  // A component names its picture in 16 bits: the glyphs', then the pieces'.
  if (p.glyphs.size() + p.pieces.size() > 0x10000) {
    error = "it has " + std::to_string(p.glyphs.size() + p.pieces.size()) + " glyphs and pieces (at most 65536)";
    return false;
  }
  for (std::size_t i = 0; i < p.pieces.size(); ++i) {
    const FontGlyph& g = p.pieces[i];
    if (static_cast<int>(g.x) + g.width > p.width || static_cast<int>(g.y) + g.height > p.height) {
      error = "piece " + std::to_string(i) + " lies outside the " + std::to_string(p.width) + "x" +
              std::to_string(p.height) + " picture";
      return false;
    }
  }
  return true;
}

// Fills `first` with where each glyph's components start (empty when there are none).
bool checkComponents(const FontAtlas::Parts& p, std::vector<std::uint32_t>& first, std::string& error) {
  first.clear();
  if (p.components.empty()) return true;
  const std::size_t pictures = p.glyphs.size() + p.pieces.size();
  // One entry more than there are glyphs, so that the last glyph's range has an end too.
  first.assign(p.glyphs.size() + 1, 0);
  for (std::size_t i = 0; i < p.components.size(); ++i) {
    const FontComponent& c = p.components[i];
    // Looks the owner up in the glyph table, so it may be called only after the check below; that
    // check therefore words its message by itself.
    const auto which = [&] {
      return "component " + std::to_string(i) + " (of glyph " + std::to_string(c.glyph) + ", " +
             codepointName(p.glyphs[c.glyph].codepoint) + ")";
    };
    if (c.glyph >= p.glyphs.size()) {
      error = "component " + std::to_string(i) + " belongs to glyph " + std::to_string(c.glyph) +
              ", which the atlas does not have";
      return false;
    }
    // Each glyph's components are later handed out as one unbroken range, which works only if they
    // lie next to each other.
    if (i > 0 && c.glyph < p.components[i - 1].glyph) {
      error = which() + " is out of order: components go by glyph, ascending";
      return false;
    }
    if (c.picture >= pictures) {
      error = which() + " shows picture " + std::to_string(c.picture) + ", which the atlas does not have (" +
              std::to_string(pictures) + " glyphs and pieces)";
      return false;
    }
    const FontGlyph& owner = p.glyphs[c.glyph];
    if (owner.width != 0 || owner.height != 0) {
      error = which() + " belongs to a glyph that has a picture of its own";
      return false;
    }
    ++first[c.glyph + 1U];
  }
  // Turns counts into starts. With three glyphs and components owned by 0, 2 and 2, the counts
  // 0,1,0,2 become 0,1,1,3: glyph 1 has an empty range and glyph 2 has components 1 and 2.
  for (std::size_t g = 1; g < first.size(); ++g) first[g] += first[g - 1];
  // One level only: a component's picture is drawn as it is, so it must not stand for
  // components of its own (a glyph that shows itself is caught here too).
  for (std::size_t i = 0; i < p.components.size(); ++i) {
    const FontComponent& c = p.components[i];
    // Needs the finished starts, hence the second loop: differing neighbours mean that the shown
    // glyph has components. Pieces are numbered past the glyphs and skip the test.
    if (c.picture < p.glyphs.size() && first[c.picture + 1U] != first[c.picture]) {
      error = "component " + std::to_string(i) + " (of glyph " + std::to_string(c.glyph) + ", " +
              codepointName(p.glyphs[c.glyph].codepoint) + ") shows glyph " + std::to_string(c.picture) +
              ", which is made of components itself";
      return false;
    }
  }
  return true;
}

}  // namespace

// On failure `error` says what is wrong, in words that follow the atlas's name or a similar
// subject; on success it is left alone.
std::optional<FontAtlas> FontAtlas::make(Parts parts, std::string& error) {
  if (parts.name.size() > kMaxNameLength) {
    error = "its name is longer than " + std::to_string(kMaxNameLength) + " bytes";
    return std::nullopt;
  }
  const Sdf& s = parts.sdf;
  // Written as a negated "in range" so that NaN, for which every comparison is false, is refused
  // too.
  if (!(s.emPixels > 0.0f && s.emPixels <= kMaxEmPixels)) {
    error = "its bake size is not between 0 and " + std::to_string(static_cast<int>(kMaxEmPixels)) + " pixels per em";
    return std::nullopt;
  }
  if (!(s.distanceScale > 0.0f && std::isfinite(s.distanceScale))) {
    error = "its distance scale is not a positive number";
    return std::nullopt;
  }
  const Metrics& m = parts.metrics;
  if (m.unitsPerEm == 0) {
    error = "its font has 0 units per em";
    return std::nullopt;
  }
  if (m.ascent < m.descent) {
    error = "its ascent lies below its descent";
    return std::nullopt;
  }
  if (parts.width <= 0 || parts.height <= 0 || parts.width > kMaxSide || parts.height > kMaxSide) {
    error = "its picture is " + std::to_string(parts.width) + "x" + std::to_string(parts.height) +
            " (each side 1 to " + std::to_string(kMaxSide) + ")";
    return std::nullopt;
  }
  // The picture has one byte per pixel. Both sides were limited above, so the product is at most
  // 8192 * 8192 = 67108864.
  const auto bytes = static_cast<std::size_t>(parts.width) * static_cast<std::size_t>(parts.height);
  if (parts.pixels.size() != bytes) {
    error = "its picture holds " + std::to_string(parts.pixels.size()) + " bytes, not " + std::to_string(bytes);
    return std::nullopt;
  }
  std::vector<std::uint32_t> firstComponent;
  // The order matters: the later checks count on a valid glyph table, and checkComponents also on
  // the number of pieces.
  if (!checkGlyphs(parts, error) || !checkKerning(parts, error) || !checkPieces(parts, error) ||
      !checkComponents(parts, firstComponent, error))
    return std::nullopt;

  FontAtlas atlas;
  atlas.firstComponent_ = std::move(firstComponent);
  // `s` and `m` refer into `parts` and must not be used after this move, which is why the units
  // per em are read from the atlas.
  atlas.parts_ = std::move(parts);
  atlas.unitToEm_ = 1.0f / static_cast<float>(atlas.parts_.metrics.unitsPerEm);
  atlas.latin_.fill(-1);
  const auto& glyphs = atlas.parts_.glyphs;
  // Code points ascend without repeats, so a glyph below 256 has an index of 255 at most, which
  // fits 16 bits. Entries left at -1 have no glyph.
  for (std::size_t i = 0; i < glyphs.size() && glyphs[i].codepoint < 256; ++i)
    atlas.latin_[glyphs[i].codepoint] = static_cast<std::int16_t>(i);
  // Tries kFallback, then '?', then settles for glyph 0, which exists because an empty glyph table
  // was refused.
  int fallback = atlas.indexOf(kFallback);
  if (fallback < 0) fallback = atlas.indexOf(U'?');
  atlas.fallback_ = std::max(fallback, 0);
  atlas.serial_ = nextSerial();
  return atlas;
}

int FontAtlas::indexOf(char32_t codepoint) const {
  if (codepoint < 256) return latin_[codepoint];
  const auto& glyphs = parts_.glyphs;
  const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                                   [](const FontGlyph& g, char32_t c) { return g.codepoint < c; });
  if (it == glyphs.end() || it->codepoint != codepoint) return -1;
  return static_cast<int>(it - glyphs.begin());
}

int FontAtlas::indexOrFallback(char32_t codepoint) const {
  const int index = indexOf(codepoint);
  return index >= 0 ? index : fallback_;
}

// `index` must be a valid glyph index. The span points into this atlas, and it is empty for a
// glyph without components.
std::span<const FontComponent> FontAtlas::components(int index) const {
  if (firstComponent_.empty()) return {};
  const auto i = static_cast<std::size_t>(index);
  return std::span<const FontComponent>(parts_.components).subspan(firstComponent_[i], firstComponent_[i + 1] - firstComponent_[i]);
}

// Picture numbers run through the glyphs and then the pieces: with 300 glyphs, picture 300 is the
// first piece.
const FontGlyph& FontAtlas::picture(const FontComponent& c) const {
  const std::size_t glyphs = parts_.glyphs.size();
  return c.picture < glyphs ? parts_.glyphs[c.picture] : parts_.pieces[c.picture - glyphs];
}

const FontAtlas::KerningPair* FontAtlas::findKerning(int left, int right) const {
  const auto& pairs = parts_.kerning;
  // The zero adjustment only fills the key and takes no part in the comparison.
  const KerningPair key{static_cast<std::uint16_t>(left), static_cast<std::uint16_t>(right), 0};
  const auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const KerningPair& a, const KerningPair& b) {
    return a.left != b.left ? a.left < b.left : a.right < b.right;
  });
  if (it == pairs.end() || it->left != key.left || it->right != key.right) return nullptr;
  return &*it;
}

// A composed glyph kerns as its first component, provided that is a glyph; kerning pairs cannot
// name a piece, so otherwise it stays itself.
int FontAtlas::kernsAs(int index) const {
  const std::span<const FontComponent> parts = components(index);
  return !parts.empty() && parts[0].picture < parts_.glyphs.size() ? parts[0].picture : index;
}

float FontAtlas::kerning(int left, int right) const {
  if (parts_.kerning.empty()) return 0.0f;
  const KerningPair* pair = findKerning(left, right);
  if (pair == nullptr && !firstComponent_.empty()) {
    const int l = kernsAs(left);
    const int r = kernsAs(right);
    if (l != left || r != right) pair = findKerning(l, r);
  }
  return pair != nullptr ? em(pair->adjust) : 0.0f;
}

// Changes pixels to ems and flips the vertical axis. At 32 pixels per em, offset (2, -24) and size
// 16x24 give x 0.0625, y 0, width 0.5 and height 0.75.
TextRect FontAtlas::quad(const FontGlyph& g) const {
  const float perPixel = 1.0f / parts_.sdf.emPixels;
  const float left = static_cast<float>(g.offsetX) * perPixel;
  const float top = -static_cast<float>(g.offsetY) * perPixel;
  const float width = static_cast<float>(g.width) * perPixel;
  const float height = static_cast<float>(g.height) * perPixel;
  return {left, top - height, width, height};
}

// The picture keeps its size and is only shifted, by an offset that em() converts.
TextRect FontAtlas::quad(const FontComponent& c) const {
  TextRect q = quad(picture(c));
  q.x += em(c.x);
  q.y += em(c.y);
  return q;
}

// Left, top, right and bottom as fractions of the picture, without a flip: in a 256x128 picture, a
// 32x32 glyph at (64, 32) gives 0.25, 0.25, 0.375, 0.5.
std::array<float, 4> FontAtlas::uv(const FontGlyph& g) const {
  const float w = static_cast<float>(parts_.width);
  const float h = static_cast<float>(parts_.height);
  return {static_cast<float>(g.x) / w, static_cast<float>(g.y) / h, static_cast<float>(g.x + g.width) / w,
          static_cast<float>(g.y + g.height) / h};
}

}  // namespace engine

// FontAtlas's file: encode / decode / save / load (the layout is told in FontAtlas.h).
#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#include "engine/prefs/DurableFile.h"
#include "engine/prefs/PathInfo.h"
#include "engine/text/FontAtlas.h"

namespace engine {

namespace {

constexpr char kMagic[4] = {'W', 'F', 'A', 'T'};
constexpr std::size_t kHeaderSize = 16;  // magic, version, payload size, checksum
constexpr std::size_t kGlyphSize = 18;
constexpr std::size_t kPairSize = 6;
constexpr std::size_t kPieceSize = 12;
constexpr std::size_t kComponentSize = 8;
// A real atlas is well under a megabyte; this only keeps a damaged size from asking for
// gigabytes.
constexpr std::uintmax_t kMaxFileSize = 80U * 1024U * 1024U;

std::uint32_t checksum(std::span<const std::uint8_t> bytes) {
  std::uint32_t h = 2166136261U;  // FNV-1a
  for (std::uint8_t b : bytes) {
    h ^= b;
    h *= 16777619U;
  }
  return h;
}

class Writer {
public:
  void u8(std::uint8_t v) { out.push_back(v); }
  void u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v & 0xFFU));
    u8(static_cast<std::uint8_t>(v >> 8U));
  }
  void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
  void u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v & 0xFFFFU));
    u16(static_cast<std::uint16_t>(v >> 16U));
  }
  void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
  void bytes(std::span<const std::uint8_t> b) { out.insert(out.end(), b.begin(), b.end()); }

  std::vector<std::uint8_t> out;
};

// Reads the payload; the first read past the end marks it short and reads zeros, so the
// caller checks ok() once per section and names the section that was cut.
class Reader {
public:
  explicit Reader(std::span<const std::uint8_t> b) : bytes_(b) {}

  bool ok() const { return ok_; }
  std::size_t left() const { return bytes_.size() - at_; }
  bool has(std::size_t n) {
    if (left() < n) ok_ = false;
    return ok_;
  }
  std::uint8_t u8() { return has(1) ? bytes_[at_++] : 0; }
  std::uint16_t u16() {
    const std::uint16_t lo = u8();
    const std::uint16_t hi = u8();
    return static_cast<std::uint16_t>(lo | (hi << 8U));
  }
  std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
  std::uint32_t u32() {
    const std::uint32_t lo = u16();
    const std::uint32_t hi = u16();
    return lo | (hi << 16U);
  }
  float f32() { return std::bit_cast<float>(u32()); }
  std::span<const std::uint8_t> take(std::size_t n) {
    if (!has(n)) return {};
    const auto part = bytes_.subspan(at_, n);
    at_ += n;
    return part;
  }

private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

std::uint32_t readU32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8U) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16U) | (static_cast<std::uint32_t>(b[at + 3]) << 24U);
}

// Each pixel is also written as its difference (mod 256) from a guess made of its left,
// upper and upper-left neighbours (left + upper - upper-left, clamped): a distance field
// changes smoothly, so the differences are small and alike, and the file compresses to
// about three quarters of the plain picture. Version 1 files store the pixels themselves.
// The differences are stored as they are: the zeros between the glyphs compress by
// themselves, and versions 1 and 2, which wrote runs of zeros as a zero and the run's
// length, came out 1.7 KB larger in Brotli.
std::uint8_t guess(int left, int up, int upLeft) { return static_cast<std::uint8_t>(std::clamp(left + up - upLeft, 0, 255)); }

// Row by row, so that no pixel needs its column worked out: the atlas is read at every start.
template <class Apply>
void eachGuess(std::size_t width, std::size_t count, Apply apply) {
  if (width == 0) return;
  for (std::size_t row = 0; row * width < count; ++row) {
    const std::size_t start = row * width;
    const std::size_t end = std::min(start + width, count);
    for (std::size_t i = start; i < end; ++i) apply(i, i > start, row > 0);
  }
}

std::vector<std::uint8_t> differences(std::span<const std::uint8_t> pixels, std::size_t width) {
  std::vector<std::uint8_t> out(pixels.size());
  eachGuess(width, pixels.size(), [&](std::size_t i, bool hasLeft, bool hasUp) {
    const int left = hasLeft ? pixels[i - 1] : 0;
    const int up = hasUp ? pixels[i - width] : 0;
    const int upLeft = hasLeft && hasUp ? pixels[i - width - 1] : 0;
    out[i] = static_cast<std::uint8_t>(pixels[i] - guess(left, up, upLeft));
  });
  return out;
}

void undoDifferences(std::vector<std::uint8_t>& pixels, std::size_t width) {
  std::uint8_t* p = pixels.data();
  eachGuess(width, pixels.size(), [&](std::size_t i, bool hasLeft, bool hasUp) {
    const int left = hasLeft ? p[i - 1] : 0;
    const int up = hasUp ? p[i - width] : 0;
    const int upLeft = hasLeft && hasUp ? p[i - width - 1] : 0;
    p[i] = static_cast<std::uint8_t>(p[i] + guess(left, up, upLeft));
  });
}

// The most pixels `packed` bytes can unpack to: in versions 1 and 2 every pair a run of
// 255 zeros, from version 3 on a pixel a byte.
std::size_t mostPixelsFrom(std::size_t packed, bool runs) { return runs ? packed / 2 * 255 + packed % 2 : packed; }

bool unpackPicture(std::span<const std::uint8_t> packed, std::vector<std::uint8_t>& pixels, std::string& error) {
  std::size_t at = 0;
  std::size_t filled = 0;
  while (at < packed.size()) {
    const std::uint8_t b = packed[at++];
    if (b != 0) {
      if (filled == pixels.size()) break;
      pixels[filled++] = b;
      continue;
    }
    if (at == packed.size()) {
      error = "its picture is cut short inside a run of zeros";
      return false;
    }
    const std::uint8_t run = packed[at++];
    if (run == 0 || run > pixels.size() - filled) {
      error = run == 0 ? "its picture holds a run of no zeros" : "its picture holds more pixels than its size";
      return false;
    }
    filled += run;  // the picture starts zeroed
  }
  if (at != packed.size()) {
    error = "its picture holds more pixels than its size";
    return false;
  }
  if (filled != pixels.size()) {
    error = "its picture holds " + std::to_string(filled) + " of its " + std::to_string(pixels.size()) + " pixels";
    return false;
  }
  return true;
}

// Where a glyph's or a piece's picture sits in the atlas and how it is placed on the line.
void writePlacement(Writer& w, const FontGlyph& g) {
  w.i16(g.offsetX);
  w.i16(g.offsetY);
  w.u16(g.x);
  w.u16(g.y);
  w.u16(g.width);
  w.u16(g.height);
}

void readPlacement(Reader& r, FontGlyph& g) {
  g.offsetX = r.i16();
  g.offsetY = r.i16();
  g.x = r.u16();
  g.y = r.u16();
  g.width = r.u16();
  g.height = r.u16();
}

// A list the file announces by its count: read whole only if the rest of the file can
// hold that many items, so a damaged count never makes room for more than is there.
template <class Item, class ReadOne>
bool readList(Reader& r, std::size_t itemSize, std::vector<Item>& list, std::uint32_t& count, ReadOne readOne) {
  count = r.u32();
  if (!r.has(static_cast<std::size_t>(count) * itemSize)) return false;
  list.resize(count);
  for (Item& item : list) readOne(item);
  return true;
}

std::optional<FontAtlas> refuse(std::string& error, const std::string& why) {
  error = why;
  return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> FontAtlas::encode() const {
  Writer p;
  p.u16(static_cast<std::uint16_t>(parts_.name.size()));
  p.bytes({reinterpret_cast<const std::uint8_t*>(parts_.name.data()), parts_.name.size()});
  p.f32(parts_.sdf.emPixels);
  p.u16(parts_.sdf.padding);
  p.u8(parts_.sdf.onEdge);
  p.f32(parts_.sdf.distanceScale);
  p.u16(parts_.metrics.unitsPerEm);
  p.i16(parts_.metrics.ascent);
  p.i16(parts_.metrics.descent);
  p.i16(parts_.metrics.lineGap);
  p.u16(static_cast<std::uint16_t>(parts_.width));
  p.u16(static_cast<std::uint16_t>(parts_.height));
  p.u32(static_cast<std::uint32_t>(parts_.glyphs.size()));
  for (const FontGlyph& g : parts_.glyphs) {
    p.u32(static_cast<std::uint32_t>(g.codepoint));
    p.i16(g.advance);
    writePlacement(p, g);
  }
  p.u32(static_cast<std::uint32_t>(parts_.kerning.size()));
  for (const KerningPair& k : parts_.kerning) {
    p.u16(k.left);
    p.u16(k.right);
    p.i16(k.adjust);
  }
  p.u32(static_cast<std::uint32_t>(parts_.pieces.size()));
  for (const FontGlyph& g : parts_.pieces) {
    writePlacement(p, g);
  }
  p.u32(static_cast<std::uint32_t>(parts_.components.size()));
  for (const FontComponent& c : parts_.components) {
    p.u16(c.glyph);
    p.u16(c.picture);
    p.i16(c.x);
    p.i16(c.y);
  }
  p.bytes(differences(parts_.pixels, static_cast<std::size_t>(parts_.width)));

  Writer file;
  file.bytes({reinterpret_cast<const std::uint8_t*>(kMagic), sizeof kMagic});
  file.u32(kFileVersion);
  file.u32(static_cast<std::uint32_t>(p.out.size()));
  file.u32(checksum(p.out));
  file.bytes(p.out);
  return std::move(file.out);
}

std::optional<FontAtlas> FontAtlas::decode(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return refuse(error, "not a font atlas: it does not start with \"WFAT\"");
  if (bytes.size() < kHeaderSize) return refuse(error, "cut short inside its header");
  const std::uint32_t version = readU32(bytes, 4);
  if (version < kPlainPictureVersion || version > kFileVersion)
    return refuse(error, "format version " + std::to_string(version) + "; this program reads versions " +
                             std::to_string(kPlainPictureVersion) + " to " + std::to_string(kFileVersion) +
                             " (bake the atlas again)");
  const bool runs = version < kNoComponentsVersion;
  const std::uint32_t size = readU32(bytes, 8);
  const std::size_t present = bytes.size() - kHeaderSize;
  if (present < size)
    return refuse(error, "cut short: " + std::to_string(size) + " bytes announced, " + std::to_string(present) +
                             " present");
  if (present > size)
    return refuse(error, std::to_string(present - size) + " unexpected bytes after its end");
  const auto payload = bytes.subspan(kHeaderSize);
  if (checksum(payload) != readU32(bytes, 12)) return refuse(error, "damaged: its checksum does not match");

  Reader r(payload);
  Parts parts;
  const std::uint16_t nameLength = r.u16();
  if (nameLength > kMaxNameLength) return refuse(error, "its name is " + std::to_string(nameLength) + " bytes long");
  const auto name = r.take(nameLength);
  parts.name.assign(name.begin(), name.end());
  parts.sdf.emPixels = r.f32();
  parts.sdf.padding = r.u16();
  parts.sdf.onEdge = r.u8();
  parts.sdf.distanceScale = r.f32();
  parts.metrics.unitsPerEm = r.u16();
  parts.metrics.ascent = r.i16();
  parts.metrics.descent = r.i16();
  parts.metrics.lineGap = r.i16();
  parts.width = r.u16();
  parts.height = r.u16();
  if (!r.ok()) return refuse(error, "cut short in its settings");

  std::uint32_t count = 0;
  if (!readList(r, kGlyphSize, parts.glyphs, count, [&](FontGlyph& g) {
        g.codepoint = r.u32();
        g.advance = r.i16();
        readPlacement(r, g);
      }))
    return refuse(error, "cut short in its glyphs (" + std::to_string(count) + " announced)");
  if (!readList(r, kPairSize, parts.kerning, count, [&](KerningPair& k) {
        k.left = r.u16();
        k.right = r.u16();
        k.adjust = r.i16();
      }))
    return refuse(error, "cut short in its kerning (" + std::to_string(count) + " pairs announced)");
  if (version > kNoComponentsVersion) {
    if (!readList(r, kPieceSize, parts.pieces, count, [&](FontGlyph& g) { readPlacement(r, g); }))
      return refuse(error, "cut short in its pieces (" + std::to_string(count) + " announced)");
    if (!readList(r, kComponentSize, parts.components, count, [&](FontComponent& c) {
          c.glyph = r.u16();
          c.picture = r.u16();
          c.x = r.i16();
          c.y = r.i16();
        }))
      return refuse(error, "cut short in its components (" + std::to_string(count) + " announced)");
  }
  if (parts.width == 0 || parts.height == 0) return refuse(error, "its picture has no pixels");
  // Check that what is left can fill the picture before making room for it: the size comes
  // from the file, and a damaged one could ask for gigabytes.
  const std::size_t pixelCount = static_cast<std::size_t>(parts.width) * static_cast<std::size_t>(parts.height);
  if (pixelCount > mostPixelsFrom(r.left(), runs))
    return refuse(error, "its " + std::to_string(parts.width) + "x" + std::to_string(parts.height) + " picture cannot come from the " +
                             std::to_string(r.left()) + " bytes left");
  parts.pixels.assign(static_cast<std::size_t>(parts.width) * static_cast<std::size_t>(parts.height), 0);
  if (runs) {
    if (!unpackPicture(r.take(r.left()), parts.pixels, error)) return std::nullopt;
  } else {
    if (r.left() != pixelCount) return refuse(error, "its picture holds more pixels than its size");
    const auto stored = r.take(pixelCount);
    std::copy(stored.begin(), stored.end(), parts.pixels.begin());
  }
  if (version != kPlainPictureVersion) undoDifferences(parts.pixels, static_cast<std::size_t>(parts.width));
  return make(std::move(parts), error);
}

bool FontAtlas::save(const std::string& path, std::string& error) const {
  const std::vector<std::uint8_t> bytes = encode();
  // Written whole, then put in place, so that a failed save leaves the old file alone.
  std::string why;
  if (!replaceFileDurably(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, why)) {
    error = "font atlas '" + path + "': " + why;
    return false;
  }
  return true;
}

std::optional<FontAtlas> FontAtlas::load(const std::string& path, std::string& error) {
  const PathInfo info = PathInfo::of(path);
  if (!info.isFile())
    return refuse(error, "font atlas '" + path + "': " + (info.exists() ? "not a file" : info.why()));
  const std::uintmax_t size = info.size;
  if (size > kMaxFileSize)
    return refuse(error, "font atlas '" + path + "': " + std::to_string(size) + " bytes is too large for an atlas");
  const FileReadResult file = readWholeFile(path, kMaxFileSize);
  if (file.status != FileReadResult::Status::Read) return refuse(error, "font atlas '" + path + "': cannot be read");
  if (file.bytes.size() != size) return refuse(error, "font atlas '" + path + "': read failed");
  std::string why;
  std::optional<FontAtlas> atlas =
      decode({reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()}, why);
  if (!atlas) error = "font atlas '" + path + "': " + why;
  return atlas;
}

}  // namespace engine

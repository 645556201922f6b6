/*
 * Validates a TrueType file's directory and the tables a reader depends on, then keeps just enough
 * to find each glyph's outline. The checks go from the outside in: the header, the table
 * directory, each table's length, then the counts inside it, so no value is read before the bytes
 * holding it are known to exist. The first failure stores a reason in the error string and ends
 * the check. On success the glyph locations are held as byte offsets that never decrease, which
 * the outline queries rely on when they subtract neighbours.
 */
#include "engine/text/FontFileCheck.h"

#include <cstring>

namespace engine {

namespace {

struct Table {
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
  bool present = false;
};

// Reads numbers at absolute file offsets with no bounds check of its own, so callers must first
// prove that the bytes are there.
class BigEndian {
public:
  explicit BigEndian(std::span<const std::uint8_t> b) : b_(b) {}
  std::uint16_t u16(std::uint64_t at) const {
    return static_cast<std::uint16_t>((b_[static_cast<std::size_t>(at)] << 8U) | b_[static_cast<std::size_t>(at) + 1]);
  }
  std::uint32_t u32(std::uint64_t at) const {
    return (static_cast<std::uint32_t>(u16(at)) << 16U) | u16(at + 2);
  }

private:
  std::span<const std::uint8_t> b_;
};

std::optional<FontFileCheck> refuseFont(std::string& error, std::string why) {
  error = std::move(why);
  return std::nullopt;
}

// The character map's subtables, each inside the map; the format 4 and 12 ones (what the
// reader uses) with their arrays inside their own length.
bool cmapInside(const BigEndian& be, const Table& cmap, std::string& error) {
  const std::uint64_t end = std::uint64_t{cmap.offset} + cmap.length;
  if (cmap.length < 4) {
    error = "its character map is cut short";
    return false;
  }
  const std::uint16_t count = be.u16(cmap.offset + 2);
  if (4U + 8ULL * count > cmap.length) {
    error = "its character map lists more subtables than it holds";
    return false;
  }
  for (std::uint16_t i = 0; i < count; ++i) {
    const std::uint64_t at = std::uint64_t{cmap.offset} + be.u32(cmap.offset + 4U + 8ULL * i + 4);
    // Eight bytes cover the format, either length field (16 bits at 2, or 32 bits at 4) and format
    // 4's segment field at 6.
    if (at + 8 > end) {
      error = "a character map subtable lies outside the map";
      return false;
    }
    const std::uint16_t format = be.u16(at);
    std::uint64_t length = 0;
    if (format == 0 || format == 2 || format == 4 || format == 6) length = be.u16(at + 2);
    else if (format == 8 || format == 10 || format == 12 || format == 13) length = be.u32(at + 4);
    else continue;  // formats the reader skips
    if (at + length > end) {
      error = "a character map subtable runs past the map's end";
      return false;
    }
    // The field at 6 holds twice the segment count. Four arrays of that many bytes follow a
    // 14-byte header, with 2 bytes of padding among them: three segments store 6, so 16 + 4 * 6 =
    // 40 bytes are needed.
    if (format == 4 && (length < 14 || 16 + 4ULL * be.u16(at + 6) > length)) {
      error = "a character map subtable has more segments than it holds";
      return false;
    }
    // The length is tested first because the group count occupies bytes 12 to 15, beyond the eight
    // proven above. Each group takes 12 bytes.
    if (format == 12 && (length < 16 || 16 + 12ULL * be.u32(at + 12) > length)) {
      error = "a character map subtable has more groups than it holds";
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<FontFileCheck> FontFileCheck::check(std::span<const std::uint8_t> ttf, std::string& error) {
  if (ttf.size() < 12) return refuseFont(error, "not a TrueType font: " + std::to_string(ttf.size()) + " bytes");
  const BigEndian be(ttf);
  const std::uint32_t version = be.u32(0);
  if (version == 0x74746366U) return refuseFont(error, "a font collection; give a single font");  // "ttcf"
  if (version == 0x4F54544FU) return refuseFont(error, "its outlines are not TrueType ones");  // "OTTO"
  if (version != 0x00010000U && version != 0x74727565U)  // 1.0 or "true"
    return refuseFont(error, "not a TrueType font (it does not start like one)");
  const std::uint16_t tableCount = be.u16(4);
  if (12U + 16ULL * tableCount > ttf.size()) return refuseFont(error, "cut short inside its table directory");

  // The order matters: the references below pick tables by index, and kern must stay last because
  // the loop for required tables stops one short.
  const char* const names[] = {"cmap", "head", "hhea", "hmtx", "maxp", "loca", "glyf", "kern"};
  Table tables[std::size(names)];
  for (std::uint16_t i = 0; i < tableCount; ++i) {
    const std::uint64_t record = 12U + 16ULL * i;
    const std::uint32_t offset = be.u32(record + 8);
    const std::uint32_t length = be.u32(record + 12);
    // Added in 64 bits: offset 0xFFFFFFF0 with length 0x20 would wrap to 0x10 in 32 bits and pass.
    // Tables that are not in the list above are held to this too.
    if (std::uint64_t{offset} + length > ttf.size()) {
      const std::string tag(reinterpret_cast<const char*>(ttf.data() + record), 4);
      return refuseFont(error, "its '" + tag + "' table lies outside the file (cut short?)");
    }
    // If a tag is listed twice, the later record replaces the earlier one.
    for (std::size_t t = 0; t < std::size(names); ++t)
      if (std::memcmp(ttf.data() + record, names[t], 4) == 0) tables[t] = {offset, length, true};
  }
  for (std::size_t t = 0; t + 1 < std::size(names); ++t)  // all but kern are required
    if (!tables[t].present) return refuseFont(error, std::string("it has no '") + names[t] + "' table");
  const Table& cmap = tables[0];
  const Table& head = tables[1];
  const Table& hhea = tables[2];
  const Table& hmtx = tables[3];
  const Table& maxp = tables[4];
  const Table& loca = tables[5];
  const Table& glyf = tables[6];
  const Table& kern = tables[7];

  if (head.length < 54 || hhea.length < 36 || maxp.length < 6) return refuseFont(error, "a header table is cut short");
  FontFileCheck out;
  out.unitsPerEm_ = be.u16(head.offset + 18);
  if (out.unitsPerEm_ < 16 || out.unitsPerEm_ > 16384) return refuseFont(error, "its units per em are out of range");
  const std::uint16_t locaFormat = be.u16(head.offset + 50);
  if (locaFormat > 1) return refuseFont(error, "its glyph locations have an unknown format");
  out.glyphCount_ = be.u16(maxp.offset + 4);
  if (out.glyphCount_ == 0) return refuseFont(error, "it has no glyphs");
  const std::uint16_t metrics = be.u16(hhea.offset + 34);
  // The first `metrics` glyphs have 4 bytes each (advance and side bearing), the rest only a
  // 2-byte bearing. With 100 glyphs and 10 metrics that is 40 + 180 = 220 bytes. The count is
  // compared with the glyph count first, so the subtraction cannot go negative.
  if (metrics == 0 || metrics > out.glyphCount_ ||
      4ULL * metrics + 2ULL * (out.glyphCount_ - metrics) > hmtx.length)
    return refuseFont(error, "its horizontal metrics do not cover its glyphs");
  if (!cmapInside(be, cmap, error)) return std::nullopt;
  // Even a kerning table without pairs has its 18 bytes of headers.
  if (kern.present && (kern.length < 18 || 18 + 6ULL * be.u16(kern.offset + 10) > kern.length))
    return refuseFont(error, "its kerning table lists more pairs than it holds");

  const std::uint64_t entry = locaFormat == 0 ? 2 : 4;
  // There is one entry more than there are glyphs, so that the last glyph's end is known as well.
  if (entry * (out.glyphCount_ + 1ULL) > loca.length) return refuseFont(error, "its glyph locations are cut short");
  out.glyphTableOffset_ = glyf.offset;
  out.glyphTableLength_ = glyf.length;
  out.locations_.resize(out.glyphCount_ + 1U);
  for (std::size_t i = 0; i < out.locations_.size(); ++i) {
    const std::uint64_t at = loca.offset + entry * i;
    // The short format stores half the byte offset, so a stored 150 means byte 300; the long
    // format stores the offset itself.
    const std::uint32_t value = locaFormat == 0 ? be.u16(at) * 2U : be.u32(at);
    // Equal neighbours are allowed and mark a blank glyph; a drop would make a length wrap to a
    // huge unsigned number.
    if (value > glyf.length || (i > 0 && value < out.locations_[i - 1]))
      return refuseFont(error, "glyph " + std::to_string(i) + "'s location lies outside the glyph table");
    out.locations_[i] = value;
  }
  return out;
}

// The range test keeps both i and i + 1 inside the locations, which hold glyphCount_ + 1 entries.
bool FontFileCheck::outlineInside(int glyphIndex) const {
  if (glyphIndex < 0 || glyphIndex >= glyphCount_) return false;
  const auto i = static_cast<std::size_t>(glyphIndex);
  // An empty glyph has no outline to read; a non-empty one starts with a 10-byte header.
  const std::uint32_t length = locations_[i + 1] - locations_[i];
  return length == 0 || (length >= 10 && locations_[i + 1] <= glyphTableLength_);
}

// The result is a view into `ttf`, so it lasts only as long as those bytes do.
std::span<const std::uint8_t> FontFileCheck::outline(std::span<const std::uint8_t> ttf, int glyphIndex) const {
  if (!outlineInside(glyphIndex)) return {};
  const auto i = static_cast<std::size_t>(glyphIndex);
  const std::size_t at = std::size_t{glyphTableOffset_} + locations_[i];
  const std::size_t length = locations_[i + 1] - locations_[i];
  // Tested against this span's own size, since the caller may pass a shorter one than the file
  // that was checked.
  if (at + length > ttf.size()) return {};
  return ttf.subspan(at, length);
}

}  // namespace engine

// A font atlas file as a damaged disk may leave it: read whole or refused with a reason,
// never in part, never a crash, and never an allocation the data cannot fill; what it reads
// holds together (every picture, a component's too, inside the atlas). The seeds'
// checksums are right, so the fuzzer also reaches the checks behind the checksum.
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "engine/text/FontAtlas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silenceLog();
  return 0;
}

namespace {

constexpr std::size_t kHeaderSize = 16;

void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8U * i));
}

// Writes the payload's true size and checksum into the header, so that mutations of the
// payload reach the checks behind them instead of stopping at the checksum.
void reseal(std::vector<std::uint8_t>& b) {
  if (b.size() < kHeaderSize) return;
  std::uint32_t h = 2166136261U;  // FNV-1a, as the file has it
  for (std::size_t i = kHeaderSize; i < b.size(); ++i) {
    h ^= b[i];
    h *= 16777619U;
  }
  put32(b, 8, static_cast<std::uint32_t>(b.size() - kHeaderSize));
  put32(b, 12, h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  reseal(bytes);
  std::string error;
  const std::optional<engine::FontAtlas> atlas = engine::FontAtlas::decode(bytes, error);
  if (!atlas) {
    if (error.empty()) fuzz::fail();
    return 0;
  }
  if (atlas->pixels().size() != static_cast<std::size_t>(atlas->width()) * static_cast<std::size_t>(atlas->height()))
    fuzz::fail();
  const auto inside = [&](const engine::FontGlyph& g) {
    return g.x + g.width <= atlas->width() && g.y + g.height <= atlas->height();
  };
  for (const engine::FontGlyph& g : atlas->glyphs())
    if (!inside(g)) fuzz::fail();
  // Every component belongs to its glyph and shows a picture inside the atlas.
  std::size_t components = 0;
  for (std::size_t i = 0; i < atlas->glyphs().size(); ++i) {
    for (const engine::FontComponent& c : atlas->components(static_cast<int>(i))) {
      if (c.glyph != i || !inside(atlas->picture(c))) fuzz::fail();
      ++components;
    }
  }
  if (components != atlas->components().size()) fuzz::fail();
  return 0;
}

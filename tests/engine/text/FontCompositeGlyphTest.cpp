#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/text/FontCompositeGlyph.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A glyph record made of others: the contour count (-1) and a bounding box, then the
// component records as given.
Bytes composite(const Bytes& records) {
  Bytes b = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
  b.insert(b.end(), records.begin(), records.end());
  return b;
}

bool sameParts(const std::vector<FontCompositeGlyph::Part>& a, const std::vector<FontCompositeGlyph::Part>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].glyph != b[i].glyph || a[i].x != b[i].x || a[i].y != b[i].y) return false;
  return true;
}

TEST(FontCompositeGlyph, TakesPartsPlacedByOffsetsAloneAndNothingElse) {
  // Flags: 0x0001 offsets in words, 0x0002 offsets (not matched points), 0x0020 more to come,
  // 0x0008 / 0x0040 / 0x0080 scaled.
  const Bytes letterAndAccent = {0x00, 0x23, 0x00, 36, 0x00, 0x00, 0x00, 0x00,   // glyph 36 at (0, 0), words
                                 0x00, 0x02, 0x17, 0x11, 0x05, 0xF6};             // glyph 5905 at (5, -10), bytes
  const Bytes whole = composite(letterAndAccent);
  struct Case {
    const char* what;
    Bytes outline;
    std::vector<FontCompositeGlyph::Part> parts;
  };
  const Case table[] = {
      {"a letter and its accent", whole, {{36, 0, 0}, {5905, 5, -10}}},
      {"offsets in words, negative", composite({0x00, 0x03, 0x00, 0x07, 0xFB, 0x2E, 0x01, 0x75}), {{7, -1234, 373}}},
      {"an outline of its own", {0x00, 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
      {"a blank", {}, {}},
      {"a header cut short", {0xFF, 0xFF, 0, 0}, {}},
      {"a record cut short", composite({0x00, 0x03, 0x00, 0x07, 0x00}), {}},
      {"more announced than present", Bytes(whole.begin(), whole.end() - 2), {}},
      {"placed by matching points", composite({0x00, 0x00, 0x00, 0x07, 0x01, 0x02}), {}},
      {"scaled", composite({0x00, 0x0A, 0x00, 0x07, 0x01, 0x02, 0x40, 0x00}), {}},
      {"scaled in x and y", composite({0x00, 0x42, 0x00, 0x07, 0x01, 0x02, 0x40, 0x00, 0x40, 0x00}), {}},
      {"turned", composite({0x00, 0x82, 0x00, 0x07, 0x01, 0x02, 0x40, 0, 0, 0, 0, 0, 0x40, 0}), {}},
  };
  for (const Case& c : table) EXPECT_TRUE(sameParts(FontCompositeGlyph::parts(c.outline), c.parts)) << c.what;

  // A record that never ends is not taken apart.
  Bytes endless;
  for (int i = 0; i < 40; ++i) endless.insert(endless.end(), {0x00, 0x22, 0x00, 0x07, 0x01, 0x02});
  EXPECT_TRUE(FontCompositeGlyph::parts(composite(endless)).empty());
}

}  // namespace
}  // namespace engine

/*
 * Checks the fixed-width renderer that measures text by counting characters, and the switch that
 * puts another renderer in its place. The second test changes state shared by the whole program,
 * so it has to take its own renderer out again before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/text/MonospaceTextRenderer.h"
#include "engine/text/TextRenderer.h"

namespace engine {
namespace {

TEST(MonospaceTextRenderer, MeasuresCharactersAndLines) {
  struct Case {
    const char* what;
    std::string text;
    float size;
    Vec2 expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case table[] = {
      {"one line: 0.6 × size per character, 1.2 × size high", "level 12", 10.0f, {48.0f, 12.0f}},
      {"the widest line sets the width", "ab\ncdef\ng", 10.0f, {24.0f, 36.0f}},
      {"a trailing newline starts an empty line", "ab\n", 10.0f, {12.0f, 24.0f}},
      {"a multi-byte character is one character", "caf\xC3\xA9", 10.0f, {24.0f, 12.0f}},
      {"empty text", "", 10.0f, {0.0f, 0.0f}},
      {"size 0", "abc", 0.0f, {0.0f, 0.0f}},
      {"negative size", "abc", -4.0f, {0.0f, 0.0f}},
      {"size that is not a number", "abc", nan, {0.0f, 0.0f}},
  };
  const MonospaceTextRenderer renderer;
  for (const Case& c : table) {
    const Vec2 got = renderer.measure("Default", c.text, c.size);
    EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.what;
  }
}

class FixedRenderer final : public TextRenderer {
public:
  Vec2 measure(std::string_view, std::string_view, float) const override { return {7.0f, 9.0f}; }
};

TEST(TextRenderer, TheStandInAnswersUntilARendererIsInstalled) {
  EXPECT_EQ(TextRenderer::current().measure("Default", "ab", 10.0f), Vec2(12.0f, 12.0f));
  FixedRenderer fixed;
  EXPECT_EQ(TextRenderer::install(&fixed), nullptr);
  EXPECT_EQ(TextRenderer::current().measure("Default", "ab", 10.0f), Vec2(7.0f, 9.0f));
  EXPECT_EQ(TextRenderer::install(nullptr), &fixed);
  EXPECT_EQ(TextRenderer::current().measure("Default", "ab", 10.0f), Vec2(12.0f, 12.0f));
}

}  // namespace
}  // namespace engine

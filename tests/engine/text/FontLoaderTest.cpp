/*
 * Checks how FontLoader::load turns a folder of atlas files into a renderer, and what it reports
 * as notes and problems on the way. Each test writes its own files into a scratch folder that the
 * fixture creates before and deletes after it, loads that folder and inspects the Result. Tests
 * that need real atlas bytes encode the shared test font, and skip when it cannot be baked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestFont.h"
#include "engine/text/FontLoader.h"

#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

class FontLoaderTest : public ::testing::Test {
protected:
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }

  void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  static bool mentions(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  // The process id keeps test programs that run at the same time out of each other's folder, which
  // TearDown deletes whole.
  fs::path folder = fs::temp_directory_path() / ("wisp-fonts-" + std::to_string(::getpid()));
};

TEST_F(FontLoaderTest, ReadsTheBakedAtlasAndFontsOfTheirOwnName) {
  WISP_NEED_TEST_FONT(font);
  write("DejaVuSans-Bold.atlas", font.encode());
  write("Title.atlas", font.encode());
  write("notes.txt", {'h', 'i'});
  // The font path does not exist, so nothing can be baked and the default font has to come from
  // the atlas file.
  const FontLoader::Result result = FontLoader::load(folder.string(), "/nonexistent/font.ttf");
  ASSERT_NE(result.renderer, nullptr);
  EXPECT_TRUE(result.problems.empty()) << result.problems.front();
  EXPECT_TRUE(mentions(result.notes, "read")) << "the atlas was read, not baked";
  EXPECT_EQ(result.renderer->defaultFont().glyphs(), font.glyphs());
  // Only Title counts: DejaVuSans-Bold became the default, and notes.txt is passed over without a
  // problem.
  EXPECT_EQ(result.renderer->namedFonts(), 1U);
  EXPECT_NE(result.renderer->atlas("Title"), &result.renderer->defaultFont());
}

TEST_F(FontLoaderTest, ADamagedAtlasCostsABakeNotTheText) {
  WISP_NEED_TEST_FONT(font);
  std::vector<std::uint8_t> damaged = font.encode();
  damaged.resize(damaged.size() - 10);
  write("DejaVuSans-Bold.atlas", damaged);
  const FontLoader::Result result = FontLoader::load(folder.string());
  ASSERT_NE(result.renderer, nullptr);
  EXPECT_TRUE(mentions(result.problems, "DejaVuSans-Bold.atlas"));
  EXPECT_TRUE(mentions(result.notes, "baked"));
  EXPECT_EQ(result.renderer->defaultFont().glyphs().size(), font.glyphs().size());
}

TEST_F(FontLoaderTest, WithoutAnyFontThereIsNoRendererAndASayingWhy) {
  const FontLoader::Result result = FontLoader::load((folder / "absent").string(), "/nonexistent/font.ttf");
  EXPECT_EQ(result.renderer, nullptr);
  EXPECT_TRUE(mentions(result.problems, "no default font"));
}

}  // namespace
}  // namespace engine

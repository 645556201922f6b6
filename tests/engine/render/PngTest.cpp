// PNG pictures in and out: files of another encoder decode to their pixels bottom-up, ours
// decode to what was written, and every broken file or size is refused with its name.
#include "engine/render/PngReader.h"
#include "engine/render/PngWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// A 2x3 RGBA picture made by another encoder, rows top-down as the format stores them:
// the pixel x columns from the left and y rows from the bottom is (x, y, 7, 255).
const std::vector<std::uint8_t> kTwoByThree = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x08, 0x06, 0x00, 0x00, 0x00, 0xb9, 0xea, 0xde, 0x81, 0x00,
    0x00, 0x00, 0x1b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x60, 0x62, 0xff, 0xcf, 0x08, 0xc4,
    0x0c, 0x0c, 0x8c, 0x40, 0x06, 0x23, 0x88, 0xc1, 0x00, 0x64, 0x00, 0x31, 0x00, 0x4a, 0x94, 0x06, 0x2e,
    0x8b, 0x58, 0xc9, 0x5e, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

std::vector<std::uint8_t> selfDescribing(int w, int h) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
  return rgba;
}

}  // namespace

TEST(Png, DecodesRowsBottomUpAndEncodesWhatItDecodes) {
  std::string error;
  const auto image = PngReader::decode(kTwoByThree, "fixture", error);
  ASSERT_TRUE(image) << error;
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 3);
  EXPECT_EQ(image->rgba, selfDescribing(2, 3));

  // An empty image-data chunk carries nothing and changes nothing.
  std::vector<std::uint8_t> withEmpty = kTwoByThree;
  const std::vector<std::uint8_t> emptyChunk = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
  withEmpty.insert(withEmpty.begin() + 33, emptyChunk.begin(), emptyChunk.end());
  const auto same = PngReader::decode(withEmpty, "with an empty chunk", error);
  ASSERT_TRUE(same) << error;
  EXPECT_EQ(same->rgba, image->rgba);

  // Our own files come back the same, whatever their size.
  const std::vector<std::uint8_t> wide = selfDescribing(37, 5);
  const std::vector<std::uint8_t> file = PngWriter::encode(37, 5, wide, error);
  ASSERT_FALSE(file.empty()) << error;
  const auto back = PngReader::decode(file, "ours", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 37);
  EXPECT_EQ(back->rgba, wide);
}

TEST(Png, RefusesBrokenPicturesNamingTheSource) {
  std::vector<std::uint8_t> cut(kTwoByThree.begin(), kTwoByThree.begin() + 60);
  std::vector<std::uint8_t> badData = kTwoByThree;
  badData[45] ^= 0xFF;  // inside the compressed pixels
  std::vector<std::uint8_t> huge = kTwoByThree;
  huge[16] = 0x7F;  // a width of about two thousand million
  std::vector<std::uint8_t> zeroWide = kTwoByThree;
  zeroWide[19] = 0;
  std::vector<std::uint8_t> longChunk = kTwoByThree;
  longChunk[33] = 0x7F;  // image data claiming two thousand million bytes in a file of 84
  const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  for (const auto& bytes : {std::vector<std::uint8_t>{}, text, cut, badData, huge, zeroWide, longChunk}) {
    std::string error;
    EXPECT_FALSE(PngReader::decode(bytes, "sprites/moon.png", error)) << bytes.size();
    EXPECT_EQ(error.rfind("sprites/moon.png: ", 0), 0U) << error;
  }
}

TEST(Png, RefusesSizesThatDisagreeWithThePixels) {
  struct Case {
    int w, h;
    std::size_t bytes;
  };
  for (const Case c : {Case{0, 4, 0}, Case{-1, 4, 16}, Case{2, 2, 15}, Case{2, 2, 20}}) {
    std::string error;
    EXPECT_TRUE(PngWriter::encode(c.w, c.h, std::vector<std::uint8_t>(c.bytes), error).empty());
    EXPECT_FALSE(error.empty()) << c.w << "x" << c.h << " with " << c.bytes;
  }
}

TEST(Png, FilesNameThePathTheyCannotUse) {
  std::string error;
  EXPECT_FALSE(PngWriter::write("/nonexistent-folder/shot.png", 1, 1, {1, 2, 3, 4}, error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
  EXPECT_FALSE(PngReader::read("/nonexistent-folder/moon.png", error));
  EXPECT_NE(error.find("/nonexistent-folder/moon.png"), std::string::npos);

  const auto path = std::filesystem::temp_directory_path() / "wisp-png-file-test.png";
  ASSERT_TRUE(PngWriter::write(path.string(), 1, 1, {1, 2, 3, 4}, error)) << error;
  const auto back = PngReader::read(path.string(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->rgba, (std::vector<std::uint8_t>{1, 2, 3, 4}));
  std::filesystem::remove(path);
}

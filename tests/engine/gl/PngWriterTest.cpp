/*
 * These tests take the PNG writer's output apart independently of the writer. The encoded bytes
 * are split into chunks, each checksum is recomputed with zlib, and the image data is decompressed
 * to compare rows with the source pixels. Further tests cover rejected sizes and writing to disk,
 * where the file must hold the same bytes that encoding in memory gives.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/gl/PngWriter.h"

using namespace engine;

namespace {

// PNG stores integers with the most significant byte first; four bytes must be present from the
// given offset.
std::uint32_t readU32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
         std::uint32_t{b[at + 3]};
}

struct Chunk {
  std::string type;
  std::vector<std::uint8_t> data;
  bool crcMatches = false;
};

// Splits a PNG file into its chunks, checking each one's checksum.
std::vector<Chunk> chunksOf(const std::vector<std::uint8_t>& file) {
  std::vector<Chunk> out;
  // The chunks start after the 8-byte signature.
  std::size_t at = 8;
  // Length, type and checksum take 4 bytes each, so even a chunk without data needs 12.
  while (at + 12 <= file.size()) {
    const std::uint32_t length = readU32(file, at);
    Chunk c;
    c.type.assign(file.begin() + static_cast<std::ptrdiff_t>(at + 4), file.begin() + static_cast<std::ptrdiff_t>(at + 8));
    c.data.assign(file.begin() + static_cast<std::ptrdiff_t>(at + 8),
                  file.begin() + static_cast<std::ptrdiff_t>(at + 8 + length));
    // The checksum covers the type and the data but not the length field, hence the start at
    // offset 4 and the 4 extra bytes.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), file.data() + at + 4, length + 4);
    c.crcMatches = crc == readU32(file, at + 8 + length);
    out.push_back(std::move(c));
    at += 12 + length;
  }
  return out;
}

}  // namespace

TEST(PngWriter, WritesRowsTopDownWithValidChunks) {
  // 2 x 3 pixels, bottom row first: every pixel tells its own place.
  const int w = 2;
  const int h = 3;
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
  std::string error;
  const std::vector<std::uint8_t> file = PngWriter::encode(w, h, rgba, error);
  ASSERT_FALSE(file.empty()) << error;
  const std::vector<std::uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_TRUE(std::equal(signature.begin(), signature.end(), file.begin()));

  const std::vector<Chunk> chunks = chunksOf(file);
  // Stops the test here on a wrong count, since the lines below index all three chunks.
  ASSERT_EQ(chunks.size(), 3U);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[1].type, "IDAT");
  EXPECT_EQ(chunks[2].type, "IEND");
  for (const Chunk& c : chunks) EXPECT_TRUE(c.crcMatches) << c.type;
  EXPECT_EQ(readU32(chunks[0].data, 0), 2U);
  EXPECT_EQ(readU32(chunks[0].data, 4), 3U);
  EXPECT_EQ(chunks[0].data[8], 8);  // bits per channel
  EXPECT_EQ(chunks[0].data[9], 6);  // RGBA

  // Each row is one filter byte plus 4 bytes per pixel: 1 + 2 * 4 = 9, so three rows take 27
  // bytes.
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(h * (1 + w * 4)));
  uLongf rawSize = static_cast<uLongf>(raw.size());
  // rawSize goes in as the buffer's capacity and comes out as the number of bytes produced, which
  // the next check relies on.
  ASSERT_EQ(uncompress(raw.data(), &rawSize, chunks[1].data.data(), static_cast<uLong>(chunks[1].data.size())), Z_OK);
  ASSERT_EQ(rawSize, raw.size());
  for (int row = 0; row < h; ++row) {
    const std::size_t start = static_cast<std::size_t>(row * (1 + w * 4));
    EXPECT_EQ(raw[start], 0) << "row " << row << " is filtered";
    // The file's first row is the picture's top row.
    EXPECT_EQ(raw[start + 2], h - 1 - row) << "row " << row;
    // Skipping the filter byte and one pixel reaches the second pixel's red, which holds its x of
    // 1; the check above reads the first pixel's green, which holds y.
    EXPECT_EQ(raw[start + 1 + 4], 1) << "second pixel of row " << row;
  }
}

TEST(PngWriter, RefusesSizesThatDisagreeWithThePixels) {
  struct Case {
    int w, h;
    std::size_t bytes;
  };
  // A 2 x 2 picture needs 16 bytes, so 15 is short and 20 is one pixel too many. The zero and
  // negative widths come with byte counts that match their magnitude, so the size itself must be
  // refused.
  for (const Case c : {Case{0, 4, 0}, Case{-1, 4, 16}, Case{2, 2, 15}, Case{2, 2, 20}}) {
    std::string error;
    EXPECT_TRUE(PngWriter::encode(c.w, c.h, std::vector<std::uint8_t>(c.bytes), error).empty());
    EXPECT_FALSE(error.empty()) << c.w << "x" << c.h << " with " << c.bytes;
  }
}

TEST(PngWriter, WriteNamesTheFileItCannotOpen) {
  std::string error;
  EXPECT_FALSE(PngWriter::write("/nonexistent-folder/shot.png", 1, 1, {1, 2, 3, 4}, error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);

  const auto path = std::filesystem::temp_directory_path() / "wisp-png-writer-test.png";
  // Clears the message of the expected failure so that it cannot show up in the next assertion's
  // output.
  error.clear();
  ASSERT_TRUE(PngWriter::write(path.string(), 1, 1, {1, 2, 3, 4}, error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string again;
  // Encoding the same pixel again must give identical bytes, so this also relies on the encoder
  // being deterministic.
  EXPECT_EQ(bytes, PngWriter::encode(1, 1, {1, 2, 3, 4}, again));
  std::filesystem::remove(path);
}

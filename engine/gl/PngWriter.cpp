/*
 * Builds a PNG file in memory from 8-bit RGBA pixels and can save it to disk. encode() checks the
 * size, packs the rows with zlib and wraps the parts in chunks through putChunk(); write() stores
 * the result. Input rows run bottom to top, the order glReadPixels gives, while PNG wants the top
 * row first. Failure shows as an empty result or false, with the reason in error, which success
 * leaves untouched.
 */
#include "engine/gl/PngWriter.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <memory>

namespace engine {

namespace {

// Most significant byte first, as PNG requires: 258 gives 0, 0, 1, 2.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
  putU32(out, static_cast<std::uint32_t>(data.size()));
  // Marks where the type begins, so the checksum below can be taken straight from out.
  const std::size_t start = out.size();
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(type[i]));
  out.insert(out.end(), data.begin(), data.end());
  // The checksum covers the type and the data, not the length.
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + start, static_cast<uInt>(out.size() - start));
  putU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> PngWriter::encode(int width, int height, const std::vector<std::uint8_t>& rgba,
                                            std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "cannot write a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
    return {};
  }
  // Widened before multiplying so that a large width does not overflow int.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  const std::size_t rows = static_cast<std::size_t>(height);
  if (rgba.size() != rowBytes * rows) {
    error = "a " + std::to_string(width) + "x" + std::to_string(height) + " picture needs " +
            std::to_string(rowBytes * rows) + " bytes, got " + std::to_string(rgba.size());
    return {};
  }
  // Each row: filter type 0 (none), then its bytes, top row first.
  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * rows);
  for (std::size_t r = 0; r < rows; ++r) {
    raw.push_back(0);
    // Reads the source from its last row back: with 3 rows, r 0 takes row 2 and r 2 takes row 0.
    const auto* row = rgba.data() + (rows - 1 - r) * rowBytes;
    raw.insert(raw.end(), row, row + rowBytes);
  }
  // compressBound() gives the worst case; compress2() then sets packedSize to the bytes really
  // used, and the buffer is cut to that.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
    error = "could not compress the picture";
    return {};
  }
  packed.resize(packedSize);

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  putU32(header, static_cast<std::uint32_t>(width));
  putU32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
  putChunk(out, "IHDR", header);
  putChunk(out, "IDAT", packed);
  putChunk(out, "IEND", {});
  return out;
}

bool PngWriter::write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::string& error) {
  const std::vector<std::uint8_t> bytes = encode(width, height, rgba, error);
  // A good picture is never empty, since the signature alone is 8 bytes, so empty means encode()
  // failed and set error.
  if (bytes.empty()) {
    error = path + ": " + error;
    return false;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) {
    error = path + ": cannot open the file for writing";
    return false;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
    error = path + ": could not write the whole file";
    return false;
  }
  return true;
}

}  // namespace engine

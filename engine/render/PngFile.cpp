/*
 * Converts between PNG data and RGBA8 pixels, using the stb libraries compiled privately into this
 * source. Reading goes from file to bytes to decode(), which checks the header before it decodes
 * any pixels; writing goes through encode() and only then to disk. Both directions pass through
 * flipRows(), because memory holds the bottom row first and PNG the top row. Failures come back as
 * an empty result or false, with the reason in `error`.
 */
#include "engine/render/PngFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

// The decoder reads PNG only, from memory only; the writer writes to memory, and the file
// is written here, so that an unwritable path is reported like any other fault.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 4096
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

// The decoder takes its limit from a macro set before the include, so the number is written twice;
// this stops the build if the two drift apart.
static_assert(PngFile::kMaxSide == STBI_MAX_DIMENSIONS);

namespace {

// Rows of `rowBytes` bytes, last row first.
std::vector<std::uint8_t> flipRows(const std::uint8_t* pixels, std::size_t rowBytes, std::size_t rows) {
  std::vector<std::uint8_t> out(rowBytes * rows);
  // With 3 rows, output row 0 comes from input row 2, row 1 from row 1 and row 2 from row 0.
  for (std::size_t r = 0; r < rows; ++r)
    std::copy(pixels + (rows - 1 - r) * rowBytes, pixels + (rows - r) * rowBytes, out.begin() + static_cast<std::ptrdiff_t>(r * rowBytes));
  return out;
}

}  // namespace

std::optional<PngFile::Image> PngFile::decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                              std::string& error) {
  // The decoder takes the length as an int, so a larger count would not survive the cast below.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    error = name + ": too large for a picture";
    return std::nullopt;
  }
  const auto size = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) == 0) {
    error = name + ": not a PNG picture (" + stbi_failure_reason() + ")";
    return std::nullopt;
  }
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    error = name + ": a picture of " + std::to_string(width) + "x" + std::to_string(height) +
            " pixels; at most " + std::to_string(kMaxSide) + " a side";
    return std::nullopt;
  }
  // The final 4 asks for RGBA whatever the file holds, so `channels` only reports the file's own
  // count and must not be used to size rows. The pointer frees the decoder's buffer on every way
  // out.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4),
                                                   &stbi_image_free);
  if (!pixels) {
    error = name + ": a broken PNG picture (" + stbi_failure_reason() + ")";
    return std::nullopt;
  }
  Image image;
  image.width = width;
  image.height = height;
  image.rgba = flipRows(pixels.get(), static_cast<std::size_t>(width) * 4, static_cast<std::size_t>(height));
  return image;
}

std::optional<PngFile::Image> PngFile::read(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the file";
    return std::nullopt;
  }
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    error = path + ": cannot read the file";
    return std::nullopt;
  }
  return decode(bytes, path, error);
}

std::vector<std::uint8_t> PngFile::encode(int width, int height, const std::vector<std::uint8_t>& rgba,
                                          std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "cannot write a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
    return {};
  }
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  const std::size_t rows = static_cast<std::size_t>(height);
  // flipRows() trusts the sizes it is given, so a short buffer would be read past its end. A 2x3
  // picture needs 2 * 4 * 3 = 24 bytes.
  if (rgba.size() != rowBytes * rows) {
    error = "a " + std::to_string(width) + "x" + std::to_string(height) + " picture needs " +
            std::to_string(rowBytes * rows) + " bytes, got " + std::to_string(rgba.size());
    return {};
  }
  const std::vector<std::uint8_t> topDown = flipRows(rgba.data(), rowBytes, rows);
  std::vector<std::uint8_t> out;
  // Captures nothing, so that it can convert to the plain function pointer the encoder takes; the
  // output vector arrives through `context` instead.
  const auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* from = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size);
  };
  if (stbi_write_png_to_func(append, &out, width, height, 4, topDown.data(), static_cast<int>(rowBytes)) == 0) {
    error = "could not encode the picture";
    return {};
  }
  return out;
}

bool PngFile::write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                    std::string& error) {
  // Encoding comes before opening, since "wb" empties an existing file: a picture that is refused
  // leaves the old file as it was. An empty result can stand for failure because a PNG has at
  // least its signature.
  const std::vector<std::uint8_t> bytes = encode(width, height, rgba, error);
  if (bytes.empty()) {
    error = path + ": " + error;
    return false;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
    error = path + ": cannot write the file";
    return false;
  }
  // Closing flushes buffered bytes, so a full disk may show up only here. release() gives up
  // ownership first, or the file would be closed a second time.
  if (std::fclose(file.release()) != 0) {
    error = path + ": cannot write the file";
    return false;
  }
  return true;
}

}  // namespace engine

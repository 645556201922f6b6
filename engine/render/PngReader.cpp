#include "engine/render/PngReader.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/prefs/DurableFile.h"

// PNG only, from memory only.
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 4096
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

static_assert(PngReader::kMaxSide == STBI_MAX_DIMENSIONS);

std::optional<PngReader::Image> PngReader::decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                                  std::string& error) {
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
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4),
                                                   &stbi_image_free);
  if (!pixels) {
    error = name + ": a broken PNG picture (" + stbi_failure_reason() + ")";
    return std::nullopt;
  }
  Image image;
  image.width = width;
  image.height = height;
  // The file's rows are top-down; textures hold theirs bottom-up.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  const auto rows = static_cast<std::size_t>(height);
  image.rgba.resize(rowBytes * rows);
  for (std::size_t r = 0; r < rows; ++r)
    std::copy(pixels.get() + (rows - 1 - r) * rowBytes, pixels.get() + (rows - r) * rowBytes,
              image.rgba.begin() + static_cast<std::ptrdiff_t>(r * rowBytes));
  return image;
}

std::optional<PngReader::Image> PngReader::read(const std::string& path, std::string& error) {
  // A picture of the largest size, uncompressed, is a generous bound for its file.
  constexpr std::size_t kLargestFile = static_cast<std::size_t>(kMaxSide) * kMaxSide * 4 + 4096;
  const FileReadResult file = readWholeFile(path, kLargestFile);
  if (file.status == FileReadResult::Status::Missing) {
    error = path + ": there is no such file";
    return std::nullopt;
  }
  if (file.status != FileReadResult::Status::Read) {
    error = file.error.empty() ? path + ": cannot read the file" : file.error;
    return std::nullopt;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
  return decode(std::span<const std::uint8_t>(bytes, file.bytes.size()), path, error);
}

}  // namespace engine

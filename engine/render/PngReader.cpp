#include "engine/render/PngReader.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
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

namespace {

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// The chunks are walked before the decoder sees them: a chunk that claims more bytes than
// the file holds would have the decoder reserve them first (gigabytes, for a few bytes of
// file), so the file is refused; and an empty image-data chunk would be copied into a
// buffer not made yet (zero bytes to a null pointer: harmless, but undefined), so it is
// left out of the copy that is decoded. `kept` is filled only when something was left out.
bool walkChunks(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& kept, std::string& fault) {
  constexpr std::size_t kSignature = 8;
  std::size_t at = kSignature;
  std::size_t copiedTo = 0;
  // Each chunk: its length, its type, its data, a checksum; the last is IEND.
  while (at < bytes.size()) {
    const std::size_t left = bytes.size() - at;
    if (left < 12 || bigEndian32(bytes.data() + at) > left - 12) {
      fault = "cut short inside a chunk";
      return false;
    }
    const std::size_t length = bigEndian32(bytes.data() + at);
    const auto type = bytes.subspan(at + 4, 4);
    auto is = [&type](const char* name) { return std::equal(type.begin(), type.end(), name); };
    if (length == 0 && is("IDAT")) {
      kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(copiedTo),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at));
      copiedTo = at + 12;
    }
    at += 12 + length;
    if (is("IEND")) break;
  }
  if (copiedTo != 0) kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(copiedTo), bytes.end());
  return true;
}

}  // namespace

std::optional<PngReader::Image> PngReader::decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                                  std::string& error) {
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    error = name + ": too large for a picture";
    return std::nullopt;
  }
  std::vector<std::uint8_t> cleaned;
  std::string fault;
  constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const bool isPng = bytes.size() >= 8 && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
  if (isPng && !walkChunks(bytes, cleaned, fault)) {
    error = name + ": a broken PNG picture (" + fault + ")";
    return std::nullopt;
  }
  if (!cleaned.empty()) bytes = cleaned;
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

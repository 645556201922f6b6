// A picture file as a damaged download or a wrong file may leave it: decode without a crash
// or a huge allocation, refuse with a reason, and what decodes is a picture of the size it
// claims, which encodes and decodes again to the same pixels.
#include <span>

#include "FuzzInput.h"
#include "engine/render/PngReader.h"
#include "engine/render/PngWriter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::silenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto image = engine::PngReader::decode(std::span<const std::uint8_t>(data, size), "input", error);
  if (!image) {
    if (error.empty()) fuzz::fail();
    return 0;
  }
  if (image->width <= 0 || image->height <= 0 || image->width > engine::PngReader::kMaxSide ||
      image->height > engine::PngReader::kMaxSide ||
      image->rgba.size() != static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
    fuzz::fail();
  const auto file = engine::PngWriter::encode(image->width, image->height, image->rgba, error);
  const auto again = engine::PngReader::decode(file, "again", error);
  if (!again || again->rgba != image->rgba) fuzz::fail();
  return 0;
}

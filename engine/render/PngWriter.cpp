/*
 * Turns bottom-up RGBA8 pixels into a PNG, in memory or on disk. encode() checks the size against
 * the byte count, reverses the rows and collects the encoder's output in a vector; write() calls
 * it and stores the bytes. An empty vector from encode() means failure, and write() puts the path
 * in front of its reason.
 */
#include "engine/render/PngWriter.h"

#include <algorithm>
#include <cstdio>
#include <memory>

// To memory only: the file is written here, so that an unwritable path is reported like
// any other fault.
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

std::vector<std::uint8_t> PngWriter::encode(int width, int height, const std::vector<std::uint8_t>& rgba,
                                            std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "cannot write a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
    return {};
  }
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  const std::size_t rows = static_cast<std::size_t>(height);
  // The row copy below relies on this exact match to stay inside `rgba`; a 4x2 picture must bring
  // 32 bytes.
  if (rgba.size() != rowBytes * rows) {
    error = "a " + std::to_string(width) + "x" + std::to_string(height) + " picture needs " +
            std::to_string(rowBytes * rows) + " bytes, got " + std::to_string(rgba.size());
    return {};
  }
  // Textures hold their rows bottom-up; the file stores them top-down.
  std::vector<std::uint8_t> topDown(rowBytes * rows);
  for (std::size_t r = 0; r < rows; ++r)
    std::copy(rgba.data() + (rows - 1 - r) * rowBytes, rgba.data() + (rows - r) * rowBytes,
              topDown.begin() + static_cast<std::ptrdiff_t>(r * rowBytes));
  std::vector<std::uint8_t> out;
  // Adds to the end, so the result stays whole however many pieces the encoder hands over.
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

bool PngWriter::write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      std::string& error) {
  // Done before fopen(), which would truncate an existing file even if the picture were then
  // refused.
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
  // Closed by hand because the pointer's deleter would drop the result, and with it a failure to
  // flush the last bytes.
  if (std::fclose(file.release()) != 0) {
    error = path + ": cannot write the file";
    return false;
  }
  return true;
}

}  // namespace engine

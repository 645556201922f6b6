#pragma once
// PNG pictures read into pixels, for textures that come from image files (a fade's mask, a
// theme's sprites). Rows come out bottom-up, as textures hold them; the file stores them
// top-down. Any PNG colour kind comes out as RGBA8.
//
//   std::string error;
//   if (auto image = PngReader::read("data/textures/moonIcon.png", error))
//     texture.setPixels(image->width, image->height, std::move(image->rgba));
//   else
//     Log::warning(error);   // "data/textures/moonIcon.png: not a PNG picture (bad png sig)"
//
// Bad input never aborts: a file that is not a PNG, is cut short, or claims a side longer
// than kMaxSide pixels is refused with the reason, named by the file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class PngReader {
public:
  // Larger pictures are refused before any pixel is decoded (a corrupt header cannot ask
  // for gigabytes); the game's own pictures are far smaller.
  static constexpr int kMaxSide = 4096;

  struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // RGBA8, bottom row first
  };

  // `name` names the source in the error.
  static std::optional<Image> decode(std::span<const std::uint8_t> bytes, const std::string& name, std::string& error);
  static std::optional<Image> read(const std::string& path, std::string& error);
};

}  // namespace engine

#pragma once
// PNG pictures in and out: decoding for textures that come from image files (a fade's
// mask, a theme's sprites) and encoding for screenshots. Rows are held bottom-up, as
// textures and GL read-backs hold them; the file stores them top-down.
//
//   std::string error;
//   if (auto image = PngFile::read("data/textures/moon.png", error)) texture.setPixels(...);
//   else Log::warning(error);   // "data/textures/moon.png: not a PNG picture (bad png sig)"
//   PngFile::write("/tmp/shot.png", w, h, backend.readScreen(w, h), error);
//
// Bad input never aborts: a file that is not a PNG, is cut short, or claims a side longer
// than kMaxSide pixels is refused with the reason, named by the file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class PngFile {
public:
  // Larger pictures are refused before any pixel is decoded (a corrupt header cannot ask
  // for gigabytes); the game's own pictures are far smaller.
  static constexpr int kMaxSide = 4096;

  struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // RGBA8, bottom row first
  };

  // Any PNG colour kind comes out as RGBA8. `name` names the source in the error.
  static std::optional<Image> decode(std::span<const std::uint8_t> bytes, const std::string& name, std::string& error);
  static std::optional<Image> read(const std::string& path, std::string& error);

  // The whole file in memory; empty with the reason in `error` when the size and the byte
  // count disagree.
  static std::vector<std::uint8_t> encode(int width, int height, const std::vector<std::uint8_t>& rgbaBottomUp,
                                          std::string& error);
  static bool write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbaBottomUp,
                    std::string& error);
};

}  // namespace engine

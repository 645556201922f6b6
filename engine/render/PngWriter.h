#pragma once
// Writes RGBA8 pixels as a PNG file, for screenshots. Rows are given bottom-up, as textures
// and GL read-backs hold them; the file stores them top-down, as image viewers expect.
//
//   std::vector<std::uint8_t> rgba = backend.readScreen(w, h);
//   std::string error;
//   if (!PngWriter::write("/tmp/shot.png", w, h, rgba, error)) Log::error(error);
//
// The browser's page takes its screenshots itself: its build leaves this out.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
public:
  // The whole file in memory; empty with the reason in `error` when the size and the byte
  // count disagree.
  static std::vector<std::uint8_t> encode(int width, int height, const std::vector<std::uint8_t>& rgbaBottomUp,
                                          std::string& error);
  static bool write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbaBottomUp,
                    std::string& error);
};

}  // namespace engine

#pragma once
// Reads and writes files whole through the C library's streams. The C++ streams would do
// the same, but they bring the locale machinery with them, which is most of their size in
// the browser build.
//
//   std::string text;
//   if (!WholeFile::read("data/scenes/main.json", text)) ...   // missing or unreadable
//   if (!WholeFile::write("out.bin.tmp", bytes)) ...           // could not be written whole
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class WholeFile {
public:
  // False, with `out` untouched, when the file cannot be opened or read to its end.
  static bool read(const std::string& path, std::string& out);
  static bool read(const std::string& path, std::vector<std::uint8_t>& out);
  // Creates or truncates the file; false when it could not be written whole and closed.
  static bool write(const std::string& path, std::span<const std::uint8_t> bytes);
};

}  // namespace engine

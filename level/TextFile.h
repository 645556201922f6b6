#pragma once
// Reads a designer's data file whole, refusing what cannot be one: a missing path, a
// folder, a file larger than a limit.
#include <cstddef>
#include <string>

class TextFile {
public:
  // The file's bytes in `text`; on failure false and, in `why`, what stopped the read.
  static bool read(const std::string& path, std::size_t largest, std::string& text, std::string& why);
};

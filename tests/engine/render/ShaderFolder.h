#pragma once
// Where the shipped shader files are, whichever folder the test runs from.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace render_test {

inline std::string shippedShaderFolder() {
  if (const char* source = std::getenv("WISP_SOURCE_DIR"); source != nullptr && *source != '\0')
    return (std::filesystem::path(source) / "data" / "shaders").string();
  // tests/engine/render/ -> the repository root
  return (std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "data" / "shaders")
      .lexically_normal()
      .string();
}

}  // namespace render_test

#pragma once
// The default font, baked once per test program from the system's copy (a test that needs
// it skips when the font package is missing).
#include <optional>
#include <string>

#include "engine/text/FontAtlas.h"
#include "engine/text/FontBaker.h"
#include "engine/text/FontLoader.h"

namespace engine::text_test {

inline const FontAtlas* testFont() {
  static const std::optional<FontAtlas> font = [] {
    std::string error;
    return FontBaker::bakeFile(FontLoader::kSystemFont, FontBakeSettings{}, error);
  }();
  return font ? &*font : nullptr;
}

}  // namespace engine::text_test

#define WISP_NEED_TEST_FONT(name)                                                          \
  const ::engine::FontAtlas* name##Pointer = ::engine::text_test::testFont();             \
  if (name##Pointer == nullptr) GTEST_SKIP() << "no " << ::engine::FontLoader::kSystemFont; \
  const ::engine::FontAtlas& name = *name##Pointer

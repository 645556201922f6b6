#pragma once
// Finds the game's fonts and makes the renderer that measures with them.
//
//   FontLoader::Result fonts = FontLoader::load(FontLoader::defaultFolder());
//   for (auto& line : fonts.problems) Log::error(line);
//   if (fonts.renderer) TextRenderer::install(fonts.renderer.get());
//
// The default font (every name without a font of its own) is DejaVu Sans Bold:
// <folder>/DejaVuSans-Bold.atlas when it reads, else <folder>/DejaVuSans-Bold.ttf baked,
// else the system's copy of the font baked. Every other <name>.atlas or <name>.ttf in the
// folder becomes the font of that name (an atlas wins over a font file of the same name).
// A file that does not read is reported and the next source is tried, so a damaged atlas
// costs a bake, not the text.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/FontAtlas.h"
#include "engine/text/FontTextRenderer.h"

namespace engine {

class FontLoader {
public:
  static constexpr const char* kDefaultName = "DejaVuSans-Bold";
  static constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  static constexpr const char* kAtlasExtension = ".atlas";
  static constexpr const char* kFontExtension = ".ttf";

  struct Result {
    std::unique_ptr<FontTextRenderer> renderer;  // null when no default font could be had
    std::vector<std::string> notes;              // what was read or baked, and how long it took
    std::vector<std::string> problems;           // files that did not read
  };

  // $WISP_DATA_DIR/fonts, else $WISP_SOURCE_DIR/data/fonts, else data/fonts.
  static std::string defaultFolder();
  static Result load(const std::string& folder, const std::string& systemFont = kSystemFont);
  // <folder>/<name>.atlas, else <folder>/<name>.ttf baked; empty when neither reads.
  static std::optional<FontAtlas> loadNamed(const std::string& folder, const std::string& name, Result& report);
};

}  // namespace engine

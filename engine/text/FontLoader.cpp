/*
 * Turns a folder of font files into a renderer, gathering timings and failures in one report along
 * the way. The default font is settled first, because the renderer is built around it and the
 * other fonts are then added to that renderer. Each name goes through the same lookup, which
 * prefers a baked atlas and falls back to baking the font file. A failure adds a line to the
 * problems and the search goes on, so problems can be present beside a working renderer; only a
 * null renderer means that loading failed.
 */
#include "engine/text/FontLoader.h"

#include <chrono>
#include <cstdlib>
#include <set>

#include "engine/prefs/FolderEntries.h"
#include "engine/prefs/PathInfo.h"
#include "engine/prefs/PathText.h"
#include "engine/text/FontBaker.h"

// The browser build ships its fonts baked and leaves the baker, with its TrueType reader,
// out of the program; a font file found there is reported instead of baked.
#ifndef WISP_FONT_BAKING
#define WISP_FONT_BAKING 1
#endif

namespace engine {

namespace {

bool isFile(const std::string& p) { return PathInfo::of(p).isFile(); }

std::string millisecondsSince(std::chrono::steady_clock::time_point start) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  return std::to_string(ms.count()) + " ms";
}

std::optional<FontAtlas> readAtlas(const std::string& file, FontLoader::Result& report) {
  const auto start = std::chrono::steady_clock::now();
  std::string error;
  std::optional<FontAtlas> atlas = FontAtlas::load(file, error);
  if (atlas) report.notes.push_back("read " + file + " in " + millisecondsSince(start));
  else report.problems.push_back(error);
  return atlas;
}

std::optional<FontAtlas> bakeFont(const std::string& file, const std::string& name, FontLoader::Result& report) {
#if !WISP_FONT_BAKING
  (void)name;
  report.problems.push_back("font '" + file + "': this build reads baked atlases only (tools/bake-font)");
  return std::nullopt;
#else
  const auto start = std::chrono::steady_clock::now();
  FontBakeSettings settings;
  settings.name = name;
  std::string error;
  std::optional<FontAtlas> atlas = FontBaker::bakeFile(file, settings, error);
  if (atlas) report.notes.push_back("baked " + file + " in " + millisecondsSince(start));
  else report.problems.push_back(error);
  return atlas;
#endif
}

}  // namespace

std::string FontLoader::defaultFolder() {
  // A variable that is set but empty counts as unset, so the next choice is tried.
  if (const char* data = std::getenv("WISP_DATA_DIR"); data != nullptr && *data != '\0')
    return PathText::join(data, "fonts");
  if (const char* source = std::getenv("WISP_SOURCE_DIR"); source != nullptr && *source != '\0')
    return PathText::join(source, "data/fonts");
  return "data/fonts";
}

std::optional<FontAtlas> FontLoader::loadNamed(const std::string& folder, const std::string& name, Result& report) {
  const std::string base = PathText::join(folder, name);
  const std::string atlasFile = base + kAtlasExtension;
  // A failed read falls through to the font file, leaving its error in the report. A missing file
  // adds nothing to the report.
  if (isFile(atlasFile))
    if (std::optional<FontAtlas> atlas = readAtlas(atlasFile, report)) return atlas;
  const std::string fontFile = base + kFontExtension;
  if (isFile(fontFile)) return bakeFont(fontFile, name, report);
  return std::nullopt;
}

FontLoader::Result FontLoader::load(const std::string& folder, const std::string& systemFont) {
  Result report;
  std::optional<FontAtlas> fallback = loadNamed(folder, kDefaultName, report);
  // The system's file is baked under the default name, whatever its path is.
  if (!fallback && isFile(systemFont)) fallback = bakeFont(systemFont, kDefaultName, report);
  if (!fallback) {
    report.problems.push_back("no default font: neither " + PathText::join(folder, kDefaultName) +
                              ".atlas/.ttf nor " + systemFont + " could be read");
    return report;
  }
  report.renderer = std::make_unique<FontTextRenderer>(std::move(*fallback));

  // A set, so that Title.atlas and Title.ttf give one name and one load.
  std::set<std::string> names;
  std::vector<std::string> entries;
  FolderEntries::list(folder, entries);
  for (const std::string& entry : entries) {
    const std::string_view extension = PathText::extension(entry);
    if (extension == kAtlasExtension || extension == kFontExtension) names.insert(std::string(PathText::stem(entry)));
  }
  // The default font is already in the renderer; left in, it would be read or baked a second time.
  names.erase(kDefaultName);
  for (const std::string& name : names)
    if (std::optional<FontAtlas> font = loadNamed(folder, name, report)) report.renderer->add(name, std::move(*font));
  return report;
}

}  // namespace engine

/*
 * Keeps the level's named colours in one ordered list. The constructor fills the list from a
 * constant table, and get, set and applyTheme then scan it from the front, comparing names
 * exactly, case included. set can add names the table lacks, and a later applyTheme asks its
 * lookup about those as well.
 */
#include "looks/LevelPalette.h"

#include <iterator>

using engine::Color;

namespace {

// The defaults as plain data: one loop makes the entries (an initializer list of strings
// made each one's construction a stretch of code of its own).
struct DefaultColor {
  const char* name;
  Color color;
};

constexpr DefaultColor kDefaults[] = {
    {"background", {0.22f, 0.17f, 0.38f, 1.0f}},
    {"floor", {0.98f, 0.93f, 0.84f, 1.0f}},
    {"floorEdge", {0.5f, 0.38f, 0.62f, 1.0f}},
    {"wall", {0.44f, 0.56f, 0.92f, 1.0f}},
    {"wallTop", {0.74f, 0.82f, 1.0f, 1.0f}},
    {"ghost", {0.86f, 0.98f, 1.0f, 1.0f}},
    {"ghostCheek", {1.0f, 0.62f, 0.78f, 1.0f}},
    {"eye", {0.1f, 0.08f, 0.2f, 1.0f}},
    {"busterSuit", {1.0f, 0.6f, 0.16f, 1.0f}},
    {"busterBoots", {0.3f, 0.24f, 0.32f, 1.0f}},
    {"busterPack", {0.5f, 0.54f, 0.62f, 1.0f}},
    {"busterCap", {0.2f, 0.42f, 0.95f, 1.0f}},
    {"skin", {1.0f, 0.8f, 0.64f, 1.0f}},
    {"gun", {0.28f, 0.28f, 0.36f, 1.0f}},
    {"gunGlow", {0.4f, 1.0f, 0.95f, 1.0f}},
    {"bedFrame", {0.64f, 0.42f, 0.28f, 1.0f}},
    {"mattress", {0.98f, 0.98f, 0.96f, 1.0f}},
    {"blanket", {0.58f, 0.36f, 0.88f, 1.0f}},
    {"pillow", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"pajamas", {0.42f, 0.74f, 0.98f, 1.0f}},
    {"reaperRobe", {0.2f, 0.13f, 0.3f, 1.0f}},
    {"reaperHood", {0.05f, 0.02f, 0.08f, 1.0f}},
    {"reaperEyes", {1.0f, 0.32f, 0.42f, 1.0f}},
    {"scytheStaff", {0.46f, 0.3f, 0.2f, 1.0f}},
    {"scytheBlade", {0.86f, 0.9f, 0.98f, 1.0f}},
    {"shadow", {0.1f, 0.05f, 0.2f, 0.45f}},
    {"cone", {1.0f, 0.56f, 0.06f, 1.0f}},
    {"coneAlert", {1.0f, 0.14f, 0.14f, 1.0f}},
    {"hitMarker", {1.0f, 0.22f, 0.3f, 0.85f}},
    {"beam", {0.55f, 1.0f, 0.96f, 0.9f}},
    {"spark", {1.0f, 0.9f, 1.0f, 1.0f}},
    {"other", {0.62f, 0.62f, 0.68f, 1.0f}},
    {"tuft", {0.56f, 0.76f, 0.5f, 1.0f}},
    {"tile", {0.82f, 0.78f, 0.88f, 1.0f}},
    {"sparkle", {1.0f, 0.94f, 0.7f, 1.0f}},
};

}  // namespace

LevelPalette::LevelPalette() {
  // Sized up front, so filling in the defaults does not reallocate.
  entries_.reserve(std::size(kDefaults));
  for (const DefaultColor& d : kDefaults) entries_.emplace_back(d.name, d.color);
}

Color LevelPalette::get(std::string_view key) const {
  for (const auto& [name, color] : entries_)
    if (name == key) return color;
  return {1.0f, 0.0f, 1.0f, 1.0f};
}

void LevelPalette::set(std::string_view key, const Color& color) {
  // Overwriting on a match keeps names unique, which matters because get stops at the first entry
  // it finds.
  for (auto& [name, c] : entries_)
    if (name == key) {
      c = color;
      return;
    }
  entries_.emplace_back(std::string(key), color);
}

int LevelPalette::applyTheme(const std::function<Color(std::string_view)>& lookup) {
  int replaced = 0;
  for (auto& [name, color] : entries_) {
    const Color themed = lookup(name);
    // The whole colour is compared, not just its alpha: an answer of {1, 1, 1, 0} is taken, and
    // the entry becomes invisible white.
    if (themed == Color::clear()) continue;
    color = themed;
    // Counts answers taken, even one equal to the colour already there.
    ++replaced;
  }
  return replaced;
}

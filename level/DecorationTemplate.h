#pragma once
// What a theme draws a level's decorations with: a shape the looks make (a tuft of grass
// blades, a flat tile set in the floor, a little four-pointed sparkle), the palette colour
// it takes (so a theme's colours reach it like everything else) and its size. A theme names
// its templates in its object table under keys starting with "decoration":
//
//   { "asset": "DecorationTemplate", "name": "tuftDay", "shape": "tuft", "color": "tuft", "size": 0.3 }
//   ... "themeRefereceValues": [ { "key": "decoration1", "value": "tuftDay" } ]
#include <string>

#include "engine/binding/Asset.h"

class DecorationTemplate final : public engine::Asset {
  ENGINE_ASSET(DecorationTemplate, engine::Asset)

public:
  std::string shape = "tuft";  // "tuft", "tile" or "sparkle"
  std::string color = "tuft";  // a palette key
  float size = 0.3f;           // across, in floor units

  static void describe(engine::TypeBuilder<DecorationTemplate>& t) {
    t.field("shape", &DecorationTemplate::shape).field("color", &DecorationTemplate::color).field("size", &DecorationTemplate::size);
  }
};

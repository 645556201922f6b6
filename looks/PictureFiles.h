#pragma once
// Pictures that come from PNG files: every texture of the scene data whose name has a file
// <folder>/<name>.png takes that file's pixels (the theme's icons, for instance); textures
// without a file keep what our code paints for them.
//
//   PictureFiles::attach(assets, "data/textures");
//
// A file that does not decode leaves its texture as it was and writes one warning line
// naming the file and what is wrong; the game goes on.
#include <string>

#include "engine/binding/AssetStore.h"

class PictureFiles {
public:
  // How many textures took a picture.
  static int attach(engine::AssetStore& assets, const std::string& folder);
};

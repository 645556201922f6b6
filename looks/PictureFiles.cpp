#include "looks/PictureFiles.h"

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/render/PngReader.h"
#include "engine/render/Texture.h"

int PictureFiles::attach(engine::AssetStore& assets, const std::string& folder) {
  int attached = 0;
  for (engine::Asset* asset : assets.all()) {
    auto* texture = dynamic_cast<engine::Texture*>(asset);
    if (texture == nullptr) continue;
    const std::string path = folder + "/" + texture->name() + ".png";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    std::string error;
    std::optional<engine::PngReader::Image> image = engine::PngReader::read(path, error);
    if (!image) {
      engine::Log::warning(error);
      continue;
    }
    if (texture->setPixels(image->width, image->height, std::move(image->rgba))) ++attached;
  }
  return attached;
}

/*
 * Replaces texture pixels with those of PNG files matched by name. For each texture in the store,
 * attach reads the file, decodes it and hands over the pixels; a failure at any step moves on to
 * the next texture.
 */
#include "looks/PictureFiles.h"

#include "engine/log/Log.h"
#include "engine/prefs/DurableFile.h"
#include "engine/render/PngReader.h"
#include "engine/render/Texture.h"

namespace {
// A bound far above any picture the game ships, below what a wrong path could ask for.
constexpr std::size_t kLargestPicture = 16U * 1024U * 1024U;
}  // namespace

int PictureFiles::attach(engine::AssetStore& assets, const std::string& folder) {
  int attached = 0;
  for (engine::Asset* asset : assets.all()) {
    auto* texture = dynamic_cast<engine::Texture*>(asset);
    if (texture == nullptr) continue;
    // The name goes into the path unchanged, so "star" in folder "data/textures" reads
    // "data/textures/star.png".
    const std::string path = folder + "/" + texture->name() + ".png";
    const engine::FileReadResult file = engine::readWholeFile(path, kLargestPicture);
    // A missing file is normal and gets no warning, unlike one that is there but cannot be read.
    if (file.status == engine::FileReadResult::Status::Missing) continue;  // painted by code
    if (file.status != engine::FileReadResult::Status::Read) {
      engine::Log::warning(file.error.empty() ? path + ": cannot read the file" : file.error);
      continue;
    }
    std::string error;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
    std::optional<engine::PngReader::Image> image =
        engine::PngReader::decode(std::span<const std::uint8_t>(bytes, file.bytes.size()), path, error);
    if (!image) {
      engine::Log::warning(error);
      continue;
    }
    // Counted only when the texture accepts the pixels.
    if (texture->setPixels(image->width, image->height, std::move(image->rgba))) ++attached;
  }
  return attached;
}

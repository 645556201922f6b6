/*
 * Keeps each asset in two places: byName_ owns it and serves lookups, while order_ lists plain
 * pointers in order of adoption. Creation ends in adopt, which keeps the two in step.
 */
#include "engine/binding/AssetStore.h"

#include "engine/log/Log.h"

namespace engine {

void AssetStore::adopt(std::string name, std::unique_ptr<Asset> asset) {
  asset->setName(name);
  auto it = byName_.find(name);
  if (it != byName_.end()) {
    Log::warning("an asset named '" + name + "' already exists; the new one replaces it");
    // Must precede the map erase, which destroys the old asset and would leave its pointer in
    // order_.
    std::erase(order_, it->second.get());
    byName_.erase(it);
  }
  order_.push_back(asset.get());
  byName_.emplace(std::move(name), std::move(asset));
}

Asset* AssetStore::create(const TypeInfo& type, std::string name) {
  if (!type.create) return nullptr;
  std::unique_ptr<EngineObject> made = type.create();
  auto* asset = dynamic_cast<Asset*>(made.get());
  if (asset == nullptr) return nullptr;
  made.release();
  adopt(std::move(name), std::unique_ptr<Asset>(asset));
  return asset;
}

Asset* AssetStore::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it != byName_.end() ? it->second.get() : nullptr;
}

}  // namespace engine

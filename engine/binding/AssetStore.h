#pragma once
// Owns data assets and finds them by name. The game keeps one store for the whole run, so
// that every component that names the same asset meets the same object.
//
//   AssetStore assets;
//   auto& gameState = assets.create<SharedBool>("gameState");
//   SharedBool* again = assets.find<SharedBool>("gameState");   // the same asset
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/binding/Asset.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class AssetStore {
public:
  AssetStore() = default;
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  template <class T>
  T& create(std::string name) {
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    adopt(std::move(name), std::move(owned));
    return ref;
  }
  // Makes an asset of a type named in designer data; null when the type is unknown or not
  // an asset.
  Asset* create(const TypeInfo& type, std::string name);

  template <class T>
  T* find(std::string_view name) const {
    return dynamic_cast<T*>(find(name));
  }
  Asset* find(std::string_view name) const;
  const std::vector<Asset*>& all() const { return order_; }
  // Takes over an asset made elsewhere (by a loader), under the given name.
  void adopt(std::string name, std::unique_ptr<Asset> asset);

private:
  std::map<std::string, std::unique_ptr<Asset>, std::less<>> byName_;
  std::vector<Asset*> order_;
};

}  // namespace engine

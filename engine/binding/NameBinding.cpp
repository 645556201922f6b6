/*
 * Walks the fields of an object's run-time type and fills the asset references that are still null
 * with assets looked up by field name. The lookup comes in as a callback, so the overload for a
 * store only wraps its find and follows the same rules. Mismatches of kind are collected and
 * returned, so one pass reports them all.
 */
#include "engine/binding/NameBinding.h"

#include "engine/binding/AssetStore.h"

namespace engine {

namespace {
bool refersToAsset(const FieldInfo& f) {
  const TypeInfo* to = f.refersTo();
  return to != nullptr && to->isA(typeOf<Asset>());
}
}  // namespace

std::vector<NameBindingFault> bindAssetsByName(EngineObject& target, const std::function<Asset*(std::string_view)>& find,
                                               const std::function<bool(const FieldInfo&)>& leave) {
  std::vector<NameBindingFault> faults;
  for (const FieldInfo* f : target.typeInfo().allFields()) {
    if (!refersToAsset(*f) || (leave && leave(*f))) continue;
    void* value = f->address(&target);
    // A reference that already holds an id is kept, so running this again leaves earlier bindings
    // alone.
    if (!f->ops->refId(value).isNull()) continue;
    Asset* asset = find(f->name);
    // Finding no asset is not a fault: the field stays null, and unboundAssetReferences will list
    // it.
    if (asset == nullptr) continue;
    const TypeInfo& wanted = *f->refersTo();
    if (!asset->typeInfo().isA(wanted)) {
      faults.push_back({f->name, "would bind by its name to the asset '" + f->name + "', a " + asset->typeInfo().name +
                                     ", not a " + wanted.name + ": name the asset to use, or null for none"});
      continue;
    }
    f->ops->setRefId(value, asset->id());
  }
  return faults;
}

std::vector<NameBindingFault> bindAssetsByName(EngineObject& target, const AssetStore& assets) {
  return bindAssetsByName(target, [&](std::string_view name) { return assets.find(name); });
}

std::vector<std::string> unboundAssetReferences(const EngineObject& target) {
  std::vector<std::string> names;
  for (const FieldInfo* f : target.typeInfo().allFields())
    if (refersToAsset(*f) && f->ops->refId(f->address(&target)).isNull()) names.push_back(f->name);
  return names;
}

}  // namespace engine

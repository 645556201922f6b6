#pragma once
// Wiring by name, the common case of scene data: a component's reference to a data asset
// that nobody set binds to the asset named as the field (a ghost's `joyVector` to the
// scene's asset "joyVector"), so that a field shared under one name is written once, in
// its declaration. Scene data or code that sets the reference, to another asset or to
// nothing, says otherwise.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/binding/Asset.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class AssetStore;

// A field that has an asset of its name to bind to, but one of another kind.
struct NameBindingFault {
  std::string field;
  std::string what;
};

// Binds each asset reference of `target` that `leave` does not claim and that is not
// assigned yet to the asset `find` gives for the field's name, when that asset is of the
// field's kind. An asset of the right name but another kind is a fault, not a binding.
std::vector<NameBindingFault> bindAssetsByName(EngineObject& target, const std::function<Asset*(std::string_view)>& find,
                                               const std::function<bool(const FieldInfo&)>& leave = {});
std::vector<NameBindingFault> bindAssetsByName(EngineObject& target, const AssetStore& assets);

// The asset references of `target` that are still unset, by field name.
std::vector<std::string> unboundAssetReferences(const EngineObject& target);

}  // namespace engine

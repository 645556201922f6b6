#pragma once
// A data asset: a named engine object that lives for the whole run and is shared by every
// component that refers to it (shared variables, constants, events, lists, and the game's
// own data such as tutorial sequences or sound sets). Assets are made and owned by an
// AssetStore; components hold Refs to them.
#include <string>
#include <utility>

#include "engine/core/EngineObject.h"
#include "engine/core/TypeMacros.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

class Asset : public EngineObject {
public:
  using EngineBase = void;
  static constexpr const char* kTypeName = "Asset";

  const std::string& name() const override { return name_; }
  void setName(std::string name) override { name_ = std::move(name); }

protected:
  Asset() = default;

private:
  std::string name_;
};

}  // namespace engine

// Declares an asset type, as ENGINE_COMPONENT does for components.
#define ENGINE_ASSET(Type, Base) ENGINE_TYPE_COMMON(Type, Base)

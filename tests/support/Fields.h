#pragma once
// Reaches a designer field by its listed name, as scene data does: for tests of
// components whose designer fields are not public.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/EngineObject.h"
#include "engine/core/TypeInfo.h"

namespace testing_support {

template <class V>
V& field(engine::EngineObject& owner, std::string_view name) {
  const engine::FieldInfo* f = owner.typeInfo().findField(name);
  if (f == nullptr) throw std::runtime_error("no field " + std::string(name) + " on " + owner.typeInfo().name);
  // Engine objects use single inheritance, so the object's address is the owner's.
  return *const_cast<V*>(static_cast<const V*>(f->address(&owner)));
}

}  // namespace testing_support

#pragma once
// A map key for an engine object: its id's slot and generation in one number, so that a
// GPU resource of a destroyed object is never mistaken for one of its slot's next owner.
#include <cstdint>

#include "engine/core/EngineObject.h"

namespace engine {

inline std::uint64_t glObjectKey(ObjectId id) {
  return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

inline ObjectId glObjectId(std::uint64_t key) {
  return ObjectId{static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key & 0xFFFFFFFFU)};
}

}  // namespace engine

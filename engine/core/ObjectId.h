#pragma once
#include <cstdint>

namespace engine {

// Names one engine object for as long as it lives: a slot of the object registry and the
// generation of that slot. A destroyed object's id never matches again, because its slot's
// generation moves on. Index 0 is never used, so a zero id is "nothing".
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  bool isNull() const { return index == 0; }
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

}  // namespace engine

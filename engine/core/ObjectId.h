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
  // The slot and the generation in one number, for maps keyed by object: the entry of a
  // destroyed object is never mistaken for one of its slot's next owner.
  std::uint64_t key() const { return (std::uint64_t{index} << 32U) | generation; }
  static ObjectId fromKey(std::uint64_t key) {
    return {static_cast<std::uint32_t>(key >> 32U), static_cast<std::uint32_t>(key & 0xFFFFFFFFU)};
  }
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

}  // namespace engine

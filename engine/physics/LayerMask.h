#pragma once
// A set of physics layers: bit n stands for layer n (0-31), as a scene object's layer.
//
//   LayerMask targets = LayerMask::of(6);                      // the ghost's layer
//   LayerMask blockers = LayerMask::of(0) | LayerMask::of(8);
//   if (targets.contains(object.layer())) ...
//
// In designer data a mask is written as its number (64 for layer 6) or as a list of layer
// numbers ([6] or [0, 8]).
#include <cstdint>
#include <string>

#include "engine/core/FieldTraits.h"

namespace engine {

struct LayerMask {
  std::uint32_t bits = 0;

  static constexpr LayerMask none() { return {}; }
  static constexpr LayerMask all() { return {0xFFFFFFFFU}; }
  // The mask of one layer. Layers outside 0-31 are brought into range by their low bits,
  // as SceneObject::setLayer does.
  static constexpr LayerMask of(int layer) { return {1U << (static_cast<std::uint32_t>(layer) & 31U)}; }

  constexpr bool contains(int layer) const { return (bits & of(layer).bits) != 0; }
  constexpr bool isEmpty() const { return bits == 0; }
  constexpr LayerMask with(int layer) const { return *this | of(layer); }
  constexpr LayerMask without(int layer) const { return {bits & ~of(layer).bits}; }

  friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.bits | b.bits}; }
  friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return {a.bits & b.bits}; }
  friend constexpr bool operator==(LayerMask a, LayerMask b) = default;
};

template <>
struct FieldTraits<LayerMask> {
  static void remap(LayerMask&, const RefRemapper&) {}
  static bool read(LayerMask& out, const Json& v, DataReader& reader, const std::string& where);
  static void write(const LayerMask& mask, Json& out) { FieldTraits<std::uint32_t>::write(mask.bits, out); }
};

}  // namespace engine

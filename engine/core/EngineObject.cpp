/*
 * Gives each engine object a registry slot when it is constructed and frees the slot when it is
 * destroyed. Freed slots are reused, the latest first, so an id pairs the index with the slot's
 * generation.
 */
#include "engine/core/EngineObject.h"

#include <vector>

namespace engine {

namespace {

struct Registry {
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

EngineObject::EngineObject() {
  Registry& r = registry();
  auto& slots = detail::registrySlots();
  if (slots.empty()) slots.emplace_back();
  std::uint32_t index = 0;
  if (!r.free.empty()) {
    index = r.free.back();
    r.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.push_back(detail::RegistrySlot{});
  }
  slots[index].object = this;
  id_ = ObjectId{index, slots[index].generation};
  ++r.live;
}

EngineObject::~EngineObject() {
  Registry& r = registry();
  auto& slot = detail::registrySlots()[id_.index];
  slot.object = nullptr;
  // An id with generation 1 stops matching once the slot moves to 2, even after another object
  // takes it.
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  r.free.push_back(id_.index);
  --r.live;
}

std::size_t EngineObject::liveCount() { return registry().live; }

}  // namespace engine

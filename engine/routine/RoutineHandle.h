#pragma once
#include <cstdint>

namespace engine {

// Names a started frame routine. Stopping through a handle whose routine has ended, or was
// stopped already, does nothing. An empty handle (the default) names nothing.
struct RoutineHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  bool isNull() const { return index == 0; }
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace engine

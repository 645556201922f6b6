#pragma once
// Something that keeps what it derived from a transform (a collider's world shape, say)
// and so wants to hear when that transform, or one above it, changes. It watches the
// transform under a key of its own choosing; Transform::watch/unwatch.
#include <cstdint>

namespace engine {

namespace transform_change {
inline constexpr std::uint8_t kMoved = 1U << 0U;       // the local pose here or above changed
inline constexpr std::uint8_t kReparented = 1U << 1U;  // here or above, another parent
inline constexpr std::uint8_t kReshaped = 1U << 2U;    // the object's layer (or a watcher's own fields)
}  // namespace transform_change

class TransformWatcher {
public:
  // Called inside the change: read nothing that may be in the middle of changing, note it.
  virtual void transformChanged(std::int32_t key, std::uint8_t change) = 0;

protected:
  ~TransformWatcher() = default;
};

}  // namespace engine

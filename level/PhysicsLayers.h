#pragma once
// The physics layers of Wisp's scenes.
namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kGhost = 6;      // the ghost: what busters see and the bed takes
inline constexpr int kObstacle = 8;   // walls and obstacles: block sight and movement
inline constexpr int kBuster = 9;
}  // namespace layers

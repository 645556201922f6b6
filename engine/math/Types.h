#pragma once
// The engine's math types: glm in single precision, under the world conventions that every
// part of the game relies on:
// - left-handed world: x right, y up, z forward;
// - Euler angles in degrees, applied z, then x, then y; read back each lies in [0, 360);
// - a look rotation turns +z toward the target with world up unless told otherwise;
// - screen pixels have their origin bottom-left.
#define GLM_FORCE_XYZW_ONLY
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Mat3 = glm::mat3;

// Degrees to radians and back, in the single-precision values the game uses everywhere.
inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;

namespace axis {
inline constexpr Vec3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 forward{0.0f, 0.0f, 1.0f};
}  // namespace axis

inline Quat identityRotation() { return Quat{1.0f, 0.0f, 0.0f, 0.0f}; }

}  // namespace engine

#pragma once
// A camera's projection frozen at one moment: its pose, field of view, aspect and pixel
// size. Camera's own projection calls build one each time; code that projects many points
// in a frame builds one and reuses it (about a nanosecond a point).
//
//   CameraProjection p = camera.projection();
//   for (const Vec3& w : points) screen.push_back(p.worldToScreen(w));
//
// Screen points are pixels from the bottom-left, with z the distance in front of the
// camera along its view axis (negative behind it). Viewport points are the same in 0..1.
// The camera looks along its +z, x to its right and y up (left-handed, as the world).
#include <cmath>
#include <span>

#include "engine/math/Types.h"
#include "engine/render/ViewRay.h"

namespace engine {

class CameraProjection {
public:
  CameraProjection() = default;
  // verticalFovDegrees in (0, 180); a non-positive width or height counts as one pixel.
  CameraProjection(const Vec3& position, const Quat& rotation, float verticalFovDegrees, float aspect,
                   float pixelWidth, float pixelHeight, float nearPlane, float farPlane);

  // An orthographic view instead: `halfHeight` world units from the centre to the top edge
  // at every distance (screen z stays the distance along the view axis).
  void setOrthographic(float halfHeight);
  bool isOrthographic() const { return !perspective_; }
  // Where the picture starts within its target, in pixels from the bottom-left (a camera's
  // viewport rectangle); screen points count from the target's corner, viewport points
  // from the picture's.
  void setPixelOrigin(const Vec2& origin);

  Vec3 worldToScreen(const Vec3& world) const {
    // Rows of the world-to-camera rotation, pre-scaled to pixels, and the camera's
    // position taken out once: nine multiplies, one divide.
    const float px = rowX_.x * world.x + rowX_.y * world.y + rowX_.z * world.z - offset_.x;
    const float py = rowY_.x * world.x + rowY_.y * world.y + rowY_.z * world.z - offset_.y;
    const float z = rowZ_.x * world.x + rowZ_.y * world.y + rowZ_.z * world.z - offset_.z;
    const float inv = perspective_ ? 1.0f / safeDepth(z) : 1.0f;
    return {centreX_ + px * inv, centreY_ + py * inv, z};
  }
  // Many points at once; `out` must be at least as long as `world`.
  void worldToScreen(std::span<const Vec3> world, std::span<Vec3> out) const;
  // A screen point (x, y in pixels, z the distance along the view axis) to the world.
  Vec3 screenToWorld(const Vec3& screen) const;

  Vec3 worldToViewport(const Vec3& world) const;
  Vec3 viewportToWorld(const Vec3& viewport) const;
  Vec3 screenToViewport(const Vec3& screen) const;
  Vec3 viewportToScreen(const Vec3& viewport) const;

  // The ray from the near plane through a pixel.
  ViewRay screenPointToRay(const Vec2& screen) const;

  // Camera space (the camera at the origin looking along +z) and back.
  Vec3 toCamera(const Vec3& world) const { return worldToCamera_ * (world - position_); }
  Vec3 fromCamera(const Vec3& camera) const { return position_ + cameraToWorld_ * camera; }

  // Width and height of the view at a distance along the view axis, in world units.
  Vec2 viewSizeAtDistance(float distance) const;

  float pixelWidth() const { return halfWidth_ * 2.0f; }
  float pixelHeight() const { return halfHeight_ * 2.0f; }
  float aspect() const { return aspect_; }
  float nearPlane() const { return near_; }
  float farPlane() const { return far_; }

  // For a GPU: world to camera space, and camera space to GL clip space (left-handed,
  // depth -1..1 between the near and far planes).
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;

private:
  // Depth used for the perspective divide: keeps points on the camera plane finite.
  static float safeDepth(float z) {
    constexpr float kMin = 1e-7f;
    return std::fabs(z) < kMin ? std::copysign(kMin, z) : z;
  }

  Vec3 position_{0.0f};
  Mat3 worldToCamera_{1.0f};
  Mat3 cameraToWorld_{1.0f};
  void updateScales();

  float tanHalfFov_ = 0.57735026f;
  bool perspective_ = true;
  float orthographicHalfHeight_ = 5.0f;
  Vec2 origin_{0.0f};
  float centreX_ = 0.5f;  // the picture's centre in target pixels
  float centreY_ = 0.5f;
  float aspect_ = 1.0f;
  float halfWidth_ = 0.5f;
  float halfHeight_ = 0.5f;
  float scaleX_ = 0.5f;  // pixels per unit of x / z (orthographic: of x)
  float scaleY_ = 0.5f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  // worldToScreen's terms: camera-space x and y rows times the pixel scales, z row, and
  // the rows applied to the camera position.
  Vec3 rowX_{0.5f, 0.0f, 0.0f};
  Vec3 rowY_{0.0f, 0.5f, 0.0f};
  Vec3 rowZ_{0.0f, 0.0f, 1.0f};
  Vec3 offset_{0.0f};
};

}  // namespace engine

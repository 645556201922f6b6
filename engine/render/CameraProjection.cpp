/*
 * Turns a pose, field of view and pixel size into precomputed rows and scales, and maps points
 * between world, screen and viewport with them. The constructor and both setters end in
 * updateScales, which rebuilds the derived terms, so the setters may come in either order. The way
 * back to the world undoes the pixel centre and scales, then goes through fromCamera; viewport
 * points travel by way of screen points.
 */
#include "engine/render/CameraProjection.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
constexpr float kNarrowestFov = 0.00001f;
constexpr float kWidestFov = 179.0f;
}  // namespace

CameraProjection::CameraProjection(const Vec3& position, const Quat& rotation, float verticalFovDegrees, float aspect,
                                   float pixelWidth, float pixelHeight, float nearPlane, float farPlane)
    : position_(position), near_(nearPlane), far_(farPlane) {
  // A zero quaternion cannot be normalised and would spread NaN through the matrices, so the
  // identity stands in.
  const Quat q = glm::length(rotation) > 0.0f ? glm::normalize(rotation) : identityRotation();
  cameraToWorld_ = glm::mat3_cast(q);
  // A rotation's transpose is its inverse, which holds here because q has unit length.
  worldToCamera_ = glm::transpose(cameraToWorld_);
  const float fov = std::clamp(verticalFovDegrees, kNarrowestFov, kWidestFov);
  tanHalfFov_ = std::tan(fov * 0.5f * kDeg2Rad);
  // Sizes below one pixel, and NaN, become 1, so later divisions by the size stay finite.
  const float w = pixelWidth >= 1.0f ? pixelWidth : 1.0f;
  const float h = pixelHeight >= 1.0f ? pixelHeight : 1.0f;
  aspect_ = aspect > 0.0f ? aspect : w / h;
  halfWidth_ = w * 0.5f;
  halfHeight_ = h * 0.5f;
  updateScales();
}

void CameraProjection::setOrthographic(float halfHeight) {
  perspective_ = false;
  orthographicHalfHeight_ = halfHeight > 1e-6f ? halfHeight : 1e-6f;
  updateScales();
}

void CameraProjection::setPixelOrigin(const Vec2& origin) {
  origin_ = origin;
  updateScales();
}

void CameraProjection::updateScales() {
  centreX_ = origin_.x + halfWidth_;
  centreY_ = origin_.y + halfHeight_;
  const float halfViewHeight = perspective_ ? tanHalfFov_ : orthographicHalfHeight_;
  // Half the picture over half the view: 800 by 600 pixels, 90 degrees and aspect 4/3 give 400 /
  // (1 * 4/3) = 300, equal to scaleY_ = 300 / 1.
  scaleX_ = halfWidth_ / (halfViewHeight * aspect_);
  scaleY_ = halfHeight_ / halfViewHeight;
  // glm matrices are column-major: row r of worldToCamera_ is (m[0][r], m[1][r], m[2][r]).
  const Mat3& m = worldToCamera_;
  rowX_ = Vec3{m[0][0], m[1][0], m[2][0]} * scaleX_;
  rowY_ = Vec3{m[0][1], m[1][1], m[2][1]} * scaleY_;
  rowZ_ = Vec3{m[0][2], m[1][2], m[2][2]};
  // Lets worldToScreen subtract one constant per axis, since row . (world - position) = row .
  // world - row . position.
  offset_ = {glm::dot(rowX_, position_), glm::dot(rowY_, position_), glm::dot(rowZ_, position_)};
}

void CameraProjection::worldToScreen(std::span<const Vec3> world, std::span<Vec3> out) const {
  const std::size_t n = std::min(world.size(), out.size());
  for (std::size_t i = 0; i < n; ++i) out[i] = worldToScreen(world[i]);
}

Vec3 CameraProjection::screenToWorld(const Vec3& screen) const {
  const float z = screen.z;
  // Undoes the divide by depth; an orthographic view never divided, so its factor is 1.
  const float spread = perspective_ ? z : 1.0f;
  const Vec3 c{(screen.x - centreX_) * spread / scaleX_, (screen.y - centreY_) * spread / scaleY_, z};
  return fromCamera(c);
}

Vec3 CameraProjection::screenToViewport(const Vec3& screen) const {
  return {(screen.x - origin_.x) / pixelWidth(), (screen.y - origin_.y) / pixelHeight(), screen.z};
}

Vec3 CameraProjection::viewportToScreen(const Vec3& viewport) const {
  return {origin_.x + viewport.x * pixelWidth(), origin_.y + viewport.y * pixelHeight(), viewport.z};
}

Vec3 CameraProjection::worldToViewport(const Vec3& world) const { return screenToViewport(worldToScreen(world)); }

Vec3 CameraProjection::viewportToWorld(const Vec3& viewport) const { return screenToWorld(viewportToScreen(viewport)); }

ViewRay CameraProjection::screenPointToRay(const Vec2& screen) const {
  // The pixel's place at depth 1, so multiplying by near_ in the perspective case lands on the
  // near plane.
  const Vec3 d{(screen.x - centreX_) / scaleX_, (screen.y - centreY_) / scaleY_, 1.0f};
  ViewRay ray;
  if (!perspective_) {
    // Every ray runs along the view axis, from the pixel's place on the near plane.
    ray.origin = fromCamera({d.x, d.y, near_});
    ray.direction = cameraToWorld_ * Vec3{0.0f, 0.0f, 1.0f};
    return ray;
  }
  ray.origin = fromCamera(d * near_);
  ray.direction = glm::normalize(cameraToWorld_ * d);
  return ray;
}

Vec2 CameraProjection::viewSizeAtDistance(float distance) const {
  const float height = perspective_ ? tanHalfFov_ * 2.0f * distance : orthographicHalfHeight_ * 2.0f;
  return {aspect_ * height, height};
}

Mat4 CameraProjection::worldToCameraMatrix() const {
  Mat4 m(worldToCamera_);
  // Column 3 is the translation: the camera's position, rotated and negated, so that it maps to
  // the origin.
  m[3] = Vec4(-(worldToCamera_ * position_), 1.0f);
  return m;
}

Mat4 CameraProjection::projectionMatrix() const {
  if (!perspective_) {
    const float h = orthographicHalfHeight_;
    return glm::orthoLH_NO(-h * aspect_, h * aspect_, -h, h, near_, far_);
  }
  const float fovRadians = 2.0f * std::atan(tanHalfFov_);
  return glm::perspectiveLH_NO(fovRadians, aspect_, near_, far_);
}

}  // namespace engine

/*
 * Checks and stores a camera's settings and combines them with the transform and the size of the
 * target texture or screen into a CameraProjection, built afresh on each call. pixelRect feeds
 * both the automatic aspect and the projection's size and origin. Enabling and disabling the
 * component adds it to and removes it from the world's RenderService, which main() asks for the
 * main camera.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/RenderService.h"

namespace engine {

namespace {
constexpr float kMinFov = 0.00001f;
constexpr float kMaxFov = 179.0f;
constexpr float kMinNear = 0.00001f;

int toPixels(float size) { return size > 0.0f ? static_cast<int>(std::lround(size)) : 0; }
}  // namespace

Camera* Camera::main(World& world) {
  RenderService* service = world.findService<RenderService>();
  return service != nullptr ? service->mainCamera() : nullptr;
}

void Camera::setFieldOfView(float degrees) {
  // NaN compares false with both bounds, so clamp would let it through.
  if (std::isnan(degrees)) {
    Log::error("field of view refused: not a number", this);
    return;
  }
  fieldOfView_ = std::clamp(degrees, kMinFov, kMaxFov);
}

float Camera::aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  const Vec4 r = pixelRect();
  // A rectangle with no height gives 1 rather than a division by zero.
  return r.w > 0.0f ? r.z / r.w : 1.0f;
}

void Camera::setOrthographicSize(float halfHeight) {
  // Written as a negated test so that NaN is refused too.
  if (!(halfHeight > 0.0f)) {
    Log::error("orthographic size " + std::to_string(halfHeight) + " refused: it must be above 0", this);
    return;
  }
  orthographicSize_ = halfHeight;
}

void Camera::setRect(const Vec4& rect) {
  if (std::isnan(rect.x) || std::isnan(rect.y) || std::isnan(rect.z) || std::isnan(rect.w)) {
    Log::error("viewport rectangle refused: not a number", this);
    return;
  }
  const float x = std::clamp(rect.x, 0.0f, 1.0f);
  const float y = std::clamp(rect.y, 0.0f, 1.0f);
  // The size is limited to what the corner leaves: x 0.75 with width 0.5 keeps a width of 0.25.
  rect_ = {x, y, std::clamp(rect.z, 0.0f, 1.0f - x), std::clamp(rect.w, 0.0f, 1.0f - y)};
}

Vec4 Camera::pixelRect() const {
  // Edges rounded to whole pixels, so that cameras side by side share their border.
  const auto w = static_cast<float>(pixelWidth());
  const auto h = static_cast<float>(pixelHeight());
  const float x0 = std::round(rect_.x * w);
  const float y0 = std::round(rect_.y * h);
  // In a picture 101 pixels wide, two halves meet at round(50.5) = 51: the left is 51 wide, the
  // right 50.
  const float x1 = std::round((rect_.x + rect_.z) * w);
  const float y1 = std::round((rect_.y + rect_.w) * h);
  return {x0, y0, x1 - x0, y1 - y0};
}

void Camera::setAspect(float aspect) { aspect_ = aspect > 0.0f ? aspect : 0.0f; }

void Camera::setNearClipPlane(float distance) {
  near_ = distance > kMinNear ? distance : kMinNear;
  // Keeps far beyond near when near reaches it: near 1500 against far 1000 moves far to 3000.
  if (far_ <= near_) far_ = near_ * 2.0f;
}

void Camera::setFarClipPlane(float distance) {
  if (!(distance > near_)) {
    Log::error("far plane " + std::to_string(distance) + " refused: it must lie beyond the near plane", this);
    return;
  }
  far_ = distance;
}

int Camera::pixelWidth() const {
  if (const RenderTexture* t = target_.get()) return t->width();
  return toPixels(world().input().screenWidth());
}

int Camera::pixelHeight() const {
  if (const RenderTexture* t = target_.get()) return t->height();
  return toPixels(world().input().screenHeight());
}

CameraProjection Camera::projection() const {
  const Transform& t = transform();
  const Vec4 r = pixelRect();
  CameraProjection p(t.position(), t.rotation(), fieldOfView_, aspect(), r.z, r.w, near_, far_);
  if (orthographic_) p.setOrthographic(orthographicSize_);
  // Skipped at the corner, where the projection's default origin already fits.
  if (r.x != 0.0f || r.y != 0.0f) p.setPixelOrigin({r.x, r.y});
  return p;
}

void Camera::onEnable() { world().service<RenderService>().addCamera(*this); }
void Camera::onDisable() { world().service<RenderService>().removeCamera(*this); }

}  // namespace engine

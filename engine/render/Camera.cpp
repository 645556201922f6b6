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

Camera* Camera::main() {
  World* world = World::current();
  return world != nullptr ? main(*world) : nullptr;
}

void Camera::setFieldOfView(float degrees) {
  if (std::isnan(degrees)) {
    Log::error("field of view refused: not a number", this);
    return;
  }
  fieldOfView_ = std::clamp(degrees, kMinFov, kMaxFov);
}

float Camera::aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  const int w = pixelWidth();
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

void Camera::setAspect(float aspect) { aspect_ = aspect > 0.0f ? aspect : 0.0f; }

void Camera::setNearClipPlane(float distance) {
  near_ = distance > kMinNear ? distance : kMinNear;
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
  return CameraProjection(t.position(), t.rotation(), fieldOfView_, aspect(), static_cast<float>(pixelWidth()),
                          static_cast<float>(pixelHeight()), near_, far_);
}

void Camera::onEnable() { world().service<RenderService>().addCamera(*this); }
void Camera::onDisable() { world().service<RenderService>().removeCamera(*this); }

}  // namespace engine

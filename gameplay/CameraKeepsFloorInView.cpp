/*
 * Looks up the floor in each frame and refits the main camera only when an input of the fit has
 * changed. The fit moves the floor's top corners into camera space, takes the largest angle one of
 * them needs and never goes below chosenFov_. The value in setFov_ tells this component's own
 * result from a view chosen elsewhere.
 */
#include "gameplay/CameraKeepsFloorInView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "util/TransformExtension.h"

namespace {
constexpr float kRadiansToDegrees = 57.29578f;
}  // namespace

float CameraKeepsFloorInView::NeededVerticalFOV(const engine::Aabb& floor, const engine::Vec3& position,
                                                const engine::Quat& rotation, float aspect, float topMargin,
                                                float bottomMargin, float sideMargin) {
  const engine::Quat toCamera = glm::inverse(rotation);
  // A margin is a share of the full height, so it counts twice against the half: 0.12 leaves 0.76.
  // The lower limit of 0.05 keeps the divisor positive when a margin reaches one half.
  const float top = std::max(1.0f - 2.0f * topMargin, 0.05f);
  const float bottom = std::max(1.0f - 2.0f * bottomMargin, 0.05f);
  const float side = std::max(1.0f - 2.0f * sideMargin, 0.05f) * std::max(aspect, 1e-3f);
  float tanHalf = 0.0f;
  for (int corner = 0; corner < 4; ++corner) {
    const engine::Vec3 p{(corner & 1) != 0 ? floor.max.x : floor.min.x, floor.max.y,
                         (corner & 2) != 0 ? floor.max.z : floor.min.z};
    const engine::Vec3 c = toCamera * (p - position);  // x right, y up, z forward
    // A corner beside or behind the camera has no usable projection, and its division would give a
    // huge or wrongly signed slope.
    if (c.z <= 1e-4f) continue;
    // Each term is the half-angle tangent one edge needs. A corner 3 up at depth 10 with top 0.76
    // needs 0.395, about 43 degrees in full.
    tanHalf = std::max({tanHalf, c.y / (c.z * top), -c.y / (c.z * bottom), std::abs(c.x) / (c.z * side)});
  }
  return tanHalf > 0.0f ? 2.0f * std::atan(tanHalf) * kRadiansToDegrees : 0.0f;
}

void CameraKeepsFloorInView::onFirstFrame() {
  viewPosition_ = transform().position();
  viewRotation_ = transform().rotation();
}

engine::Collider* CameraKeepsFloorInView::findFloor() {
  // The cached collider serves until it is gone or inactive; then the scene is searched again, so
  // a new level's floor is picked up.
  if (engine::Collider* known = floor_.get(); known != nullptr && known->object().activeInHierarchy()) return known;
  floor_.reset();
  for (engine::SceneObject* root : world().rootObjects()) {
    if (!root->activeInHierarchy()) continue;
    engine::Transform* found =
        root->name() == floorName ? &root->transform() : TransformExtension::FindDeep(root->transform(), floorName);
    if (found == nullptr || !found->object().activeInHierarchy()) continue;
    if (auto* collider = found->object().getComponent<engine::Collider>()) {
      floor_ = engine::Ref<engine::Collider>(collider);
      return collider;
    }
  }
  return nullptr;
}

void CameraKeepsFloorInView::onFrame() {
  engine::Camera* camera = engine::Camera::main(world());
  if (camera == nullptr) return;
  engine::Collider* floor = findFloor();
  if (floor == nullptr) return;
  // Someone else (the horizontal fit, a script) chose a new view: that is the least this
  // component widens from.
  if (camera->fieldOfView() != setFov_) chosenFov_ = camera->fieldOfView();
  const engine::Aabb bounds = floor->worldBounds();
  if (camera->aspect() == fittedAspect_ && camera->fieldOfView() == setFov_ && bounds.min == fittedFloor_.min &&
      bounds.max == fittedFloor_.max)
    return;
  fittedAspect_ = camera->aspect();
  fittedFloor_ = bounds;
  const float needed = NeededVerticalFOV(bounds, viewPosition_, viewRotation_, fittedAspect_, topMargin, bottomMargin,
                                         sideMargin);
  // Beyond about 120 degrees a picture is more distortion than view: stop there.
  setFov_ = std::max(chosenFov_, std::min(needed, 120.0f));
  camera->setFieldOfView(setFov_);
  // The comparisons with setFov_ are exact, so it keeps the value the camera reports, not the one
  // requested.
  setFov_ = camera->fieldOfView();
}

// The collider, character-controller, launch, camera and canvas members of GameUtilities.
#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "util/GameUtilities.h"

using engine::Vec2;
using engine::Vec3;

engine::Aabb GameUtilities::CombineColliderBounds(const std::vector<engine::Collider*>& colliders) {
  engine::Aabb box;
  bool first = true;
  for (const engine::Collider* collider : colliders) {
    if (collider == nullptr) continue;
    // The first box replaces the default one. Encapsulating into the default would stretch the
    // result to include the origin.
    if (first) box = collider->worldBounds();
    else box.encapsulate(collider->worldBounds());
    first = false;
  }
  if (first) engine::Log::error("CombineColliderBounds was given no collider; the box around nothing is empty");
  return box;
}

void GameUtilities::GetCapsuleCastData(const engine::CharacterController& controller, Vec3 origin, Vec3& point1,
                                       Vec3& point2, float& radius) {
  const Vec3 s = controller.transform().lossyScale();
  // The radius follows the x scale alone, while the height below follows y.
  radius = controller.radius * s.x;
  // The distance between the sphere centres, not the full height: height 2 and radius 0.5 at scale
  // 1 give 1, so the centres lie 0.5 below and above the middle.
  const float h = controller.height * s.y - 2.0f * radius;
  const Vec3 centre = controller.center;
  const Vec3 c = origin + Vec3(centre.x * s.x, centre.y * s.y, centre.z * s.z);
  point1 = c + Vec3(0.0f, -1.0f, 0.0f) * (h * 0.5f);
  point2 = point1 + Vec3(0.0f, 1.0f, 0.0f) * h;
}

float GameUtilities::CalculateLaunchSpeed(float distance, float yOffset, float gravity, float angle) {
  // Solves the flight path for speed: v squared is g d² / (2 cos(angle) (d sin(angle) + yOffset
  // cos(angle))). Distance 10, offset 0, gravity 10 and 45 degrees give about 37.6 / 3.76, a speed
  // of 10.
  const float numerator = std::sqrt(gravity) * distance * std::sqrt(1.0f / std::cos(angle));
  return numerator / std::sqrt(2.0f * distance * std::sin(angle) + 2.0f * yOffset * std::cos(angle));
}

Vec2 GameUtilities::CalculateViewportWorldSizeAtDistance(const engine::Camera& camera, float distance,
                                                         float aspectRatio) {
  const float aspect = aspectRatio == 0.0f ? camera.aspect() : aspectRatio;
  // Half the view angle spans half the height, hence the doubling. A 90 degree field of view at
  // distance 5 gives height 10, and aspect 1.5 makes the width 15.
  const float height = std::tan(camera.fieldOfView() * 0.5f * 0.017453292f) * 2.0f * distance;
  return {aspect * height, height};
}

Vec2 GameUtilities::WorldToCanvasPosition(const engine::Canvas& canvas, const engine::RectTransform& canvasRect,
                                          const engine::Camera& camera, Vec3 position) {
  // The camera projects the point to the screen in every render mode; only the later step from
  // screen to canvas goes without it for an overlay.
  const Vec3 screen = camera.worldToScreenPoint(position);
  const bool overlay = canvas.renderMode == engine::Canvas::RenderMode::ScreenSpaceOverlay;
  const std::optional<Vec2> local = canvasRect.screenPointToLocalPoint({screen.x, screen.y}, overlay ? nullptr : &camera);
  return local.value_or(Vec2(0.0f));
}

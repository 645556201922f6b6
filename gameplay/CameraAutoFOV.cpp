/*
 * Fits the main camera through Fit, which compares aspects first, so calling it in every frame
 * costs little and leaves the field of view alone until the shape changes.
 */
#include "gameplay/CameraAutoFOV.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
}  // namespace

float CameraAutoFOV::FitVerticalFOV(float referenceVerticalFOV, float referenceAspectRatio, float aspect) {
  // The tangent of half the angle scales with the aspect, the angle itself does not. For 60
  // degrees at 0.5625 it is 0.577 * 0.5625 = 0.325; at aspect 0.75 that gives 0.433, or 46.83
  // degrees.
  const float h = 2.0f * std::atan(std::tan(referenceVerticalFOV * 0.5f * kDegToRad) * referenceAspectRatio);
  return 2.0f * std::atan(std::tan(h * 0.5f) / aspect) * kRadToDeg;
}

void CameraAutoFOV::onCreate() { Fit(); }

// A camera enabled after this component was created is fitted here; one that is still
// missing is reported once.
void CameraAutoFOV::onFirstFrame() {
  if (engine::Camera::main(world()) == nullptr)
    engine::Log::error("CameraAutoFOV: there is no main camera (an enabled camera tagged MainCamera) to fit", this);
}

void CameraAutoFOV::onFrame() { Fit(); }

void CameraAutoFOV::Fit() {
  engine::Camera* camera = engine::Camera::main(world());
  if (camera == nullptr || camera->aspect() == fittedAspect_) return;
  fittedAspect_ = camera->aspect();
  camera->setFieldOfView(FitVerticalFOV(referenceVerticalFOV, referenceAspectRatio, fittedAspect_));
}

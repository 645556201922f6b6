/*
 * Samples a parabola into the line renderer and lays one dot on each point. onFirstFrame fetches
 * the line renderer the other methods work on. Its enabled state is the switch: ShowTrajectory and
 * HideTrajectory only set that, and the next onFrame redraws the arc or puts the dots away. The
 * arc and GetLaunchVelocity share the same speed, angle and gravity, which keeps preview and throw
 * in step.
 */
#include "util/Trajectory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "util/GameUtilities.h"

using engine::Vec3;

namespace {
constexpr float kDeg2Rad = 0.017453292f;
}

void Trajectory::onFirstFrame() {
  lineRenderer = getComponent<engine::LineRenderer>();
  position.assign(static_cast<std::size_t>(std::max(resolution, 0)) + 1, Vec3(0.0f));
}

void Trajectory::onFrame() {
  engine::LineRenderer& line = *lineRenderer;
  if (isTrajectoryVisible && line.enabled()) {
    RenderArc(speed, angle, resolution);
  } else if (!line.enabled() && isTrajectoryVisible) {
    // This needs isTrajectoryVisible still set, so hide with HideTrajectory rather than by
    // clearing the flag.
    for (const engine::Ref<engine::SceneObject>& d : dotsGO)
      if (engine::SceneObject* o = d.get()) o->setActive(false);
  }
}

void Trajectory::ShowTrajectory() { lineRenderer->setEnabled(isTrajectoryVisible); }

void Trajectory::HideTrajectory() { lineRenderer->setEnabled(false); }

float Trajectory::gravity() const { return -world().service<engine::Physics>().gravity().y; }

float Trajectory::TrajectoryDistance(float launchSpeed, float launchAngle, float gravity, float initialHeight) {
  const float vy = std::sin(launchAngle) * launchSpeed;
  const float root = std::sqrt((gravity + gravity) * initialHeight + vy * vy);
  return (std::cos(launchAngle) * launchSpeed / gravity) * (vy + root);
}

Vec3 Trajectory::GetLaunchVelocity() const {
  const float theta = angle * kDeg2Rad;
  const float range = TrajectoryDistance(speed, theta, gravity(), 0.0f);
  // Only the direction of this vector survives the normalising below, not the range itself. At 45
  // degrees and speed 6, (0, 1, 1) normalised and scaled gives (0, 4.24, 4.24).
  Vec3 horizontal = engine::axis::forward * range;
  horizontal.y = 0.0f;
  // A zero range, as at angle 0, has no direction, and normalising it would divide by zero.
  if (glm::dot(horizontal, horizontal) > 0.0f) horizontal = glm::normalize(horizontal);
  const Vec3 direction(horizontal.x, std::tan(theta), horizontal.z);
  if (glm::dot(direction, direction) == 0.0f) return Vec3(0.0f);
  return glm::normalize(direction) * speed;
}

// A missing dot is appended at the end, so indexes past the pool must be asked for in rising
// order, as RenderArc does.
engine::SceneObject& Trajectory::dot(std::size_t index) {
  // A dot destroyed by someone else is replaced, as a missing one is.
  if (index < dotsGO.size() && dotsGO[index]) return *dotsGO[index];
  engine::SceneObject& made = world().instantiate(*dotPrefab);
  if (index < dotsGO.size()) dotsGO[index] = made;
  else dotsGO.emplace_back(made);
  return made;
}

void Trajectory::RenderArc(float launchSpeed, float launchAngle, int numberOfLines) {
  if (numberOfLines < 1) {
    if (!resolutionReported_)
      engine::Log::error("Trajectory resolution is " + std::to_string(numberOfLines) +
                             ": an arc needs at least 1 segment, so none is drawn",
                         this);
    resolutionReported_ = true;
    return;
  }
  // A usable resolution rearms the report, so a later bad one is logged again.
  resolutionReported_ = false;
  engine::LineRenderer& line = *lineRenderer;
  const int count = numberOfLines + 1;
  line.setPositionCount(count);
  position.resize(static_cast<std::size_t>(count));

  const float g = gravity();
  const float theta = launchAngle * kDeg2Rad;
  const float range = TrajectoryDistance(launchSpeed, theta, g, 0.0f);
  const float tanTheta = std::tan(theta);
  const float horizontalSpeed = speed * std::cos(theta);
  // The negative divisor turns the gravity term into a drop: y = x tan(theta) - g x^2 / (2 vx^2).
  // At speed 6, 45 degrees and gravity 9.81, the midpoint x = 1.83 gives y of about 0.92.
  const float fall = -2.0f * (horizontalSpeed * horizontalSpeed);
  for (int i = 0; i < count; ++i) {
    const float x = range * (static_cast<float>(i) / static_cast<float>(numberOfLines));
    const float y = x * tanTheta + x * (x * g) / fall;
    position[static_cast<std::size_t>(i)] = Vec3(0.0f, y, x);
    line.setPosition(i, position[static_cast<std::size_t>(i)]);
  }

  engine::Transform* parent = transform().parent();
  // Starts one step above opaque because the loop subtracts first. With a step of 0.1 and a limit
  // of 0.3, the dots get 1, 0.9, 0.8 and so on, staying at 0.3 from the eighth.
  float alpha = deltaTransparencyTrajectory->get() + 1.0f;
  for (int i = 0; i < line.positionCount(); ++i) {
    alpha -= deltaTransparencyTrajectory->get();
    if (alpha < maxTransparencyTrajectory->get()) alpha = maxTransparencyTrajectory->get();
    engine::SceneObject& d = dot(static_cast<std::size_t>(i));
    engine::Transform& t = d.transform();
    t.setParent(parent, false);
    t.setLocalPosition(line.position(i));
    t.setLocalScale(Vec3(1.0f) * dotRadiusTrajectory->get());
    if (auto* renderer = d.getComponent<engine::MeshRenderer>()) {
      engine::Material& material = *renderer->material();
      material.setColor(GameUtilities::ChangeAlpha(material.color(), alpha));
    } else if (!dotReported_) {
      engine::Log::error("Trajectory dot " + d.name() + " has no mesh renderer to fade", this);
      // Nothing clears this, so one such dot is reported in the component's life rather than one
      // every frame.
      dotReported_ = true;
    }
    d.setActive(true);
  }
}

#pragma once
// Previews the flight of a projectile launched at `speed` and `angle`: while shown, every
// frame it writes the arc into the line renderer on its own object (in the line's y-z
// plane, from its origin along +z, landing at launch height) and places a row of pooled
// dots along it, the first opaque and each next one `deltaTransparencyTrajectory` fainter
// down to `maxTransparencyTrajectory`. It also tells the launch velocity that flies that
// arc, so a thrown object follows what was shown.
//
//   trajectory.speed = 6;  trajectory.angle = 45;
//   trajectory.isTrajectoryVisible = true;
//   trajectory.ShowTrajectory();                  // the line on: the arc and dots follow
//   body.velocity = trajectory.GetLaunchVelocity();
//   trajectory.HideTrajectory();                  // the dots go at the next frame
//
// In scene data, on an object with its line renderer (points kept in its own space):
//
//   { "component": "LineRenderer", "useWorldSpace": false },
//   { "component": "Trajectory", "resolution": 16, "speed": 6, "angle": 45, "isTrajectoryVisible": true,
//     "deltaTransparencyTrajectory": "arcFade", "maxTransparencyTrajectory": "arcFaintest",
//     "dotRadiusTrajectory": "arcDotRadius", "dotPrefab": "ArcDot" }
//
// Gravity is the physics' gravity, downward taken as positive. The shared floats are read
// afresh at each use, so a designer's change shows at once. A dot is cloned from
// `dotPrefab` only when the pool has fewer dots than the arc has points; surplus dots are
// left as they are. A resolution below 1 draws nothing and says so once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "engine/render/LineRenderer.h"
#include "shared/SharedFloat.h"

class Trajectory final : public engine::Component {
  ENGINE_COMPONENT(Trajectory, engine::Component)

public:
  int resolution = 10;  // segments: the arc has resolution + 1 points
  float speed = 10.0f;  // units a second
  float angle = 30.0f;  // degrees above the horizontal
  engine::Ref<engine::Transform> target;  // for the scene's own use; the preview reads it not
  engine::Ref<engine::LineRenderer> lineRenderer;  // the own object's, from the first frame
  bool isTrajectoryVisible = false;
  std::vector<engine::Vec3> position;  // the arc's points, local to the line
  engine::Ref<SharedFloat> deltaTransparencyTrajectory;
  engine::Ref<SharedFloat> maxTransparencyTrajectory;
  engine::Ref<SharedFloat> dotRadiusTrajectory;
  std::vector<engine::Ref<engine::SceneObject>> dotsGO;
  engine::Ref<engine::SceneObject> dotPrefab;

  // The line on exactly when the preview may show.
  void ShowTrajectory();
  void HideTrajectory();
  // speed x (0, sin angle, cos angle) along the world's forward axis for an angle between 0
  // and 90 degrees; zero for an angle of 0, straight down for a negative one.
  engine::Vec3 GetLaunchVelocity() const;

  void onFirstFrame() override;
  void onFrame() override;

  static void describe(engine::TypeBuilder<Trajectory>& t) {
    t.field("resolution", &Trajectory::resolution)
        .field("speed", &Trajectory::speed)
        .field("angle", &Trajectory::angle)
        .field("target", &Trajectory::target)
        .field("lineRenderer", &Trajectory::lineRenderer)
        .field("isTrajectoryVisible", &Trajectory::isTrajectoryVisible)
        .field("position", &Trajectory::position)
        .field("deltaTransparencyTrajectory", &Trajectory::deltaTransparencyTrajectory)
        .field("maxTransparencyTrajectory", &Trajectory::maxTransparencyTrajectory)
        .field("dotRadiusTrajectory", &Trajectory::dotRadiusTrajectory)
        .field("dotsGO", &Trajectory::dotsGO)
        .field("dotPrefab", &Trajectory::dotPrefab)
        .method("ShowTrajectory", &Trajectory::ShowTrajectory)
        .method("HideTrajectory", &Trajectory::HideTrajectory);
  }

private:
  void RenderArc(float launchSpeed, float launchAngle, int numberOfLines);
  // How far the projectile flies before it is back `initialHeight` below its launch height
  // (angle in radians).
  static float TrajectoryDistance(float launchSpeed, float launchAngle, float gravity, float initialHeight = 0.0f);
  float gravity() const;
  engine::SceneObject& dot(std::size_t index);

  bool resolutionReported_ = false;
  bool dotReported_ = false;
};

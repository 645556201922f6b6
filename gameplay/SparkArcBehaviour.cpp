/*
 * Draws a dotted ballistic arc from the bed's ghost marker to the reaper and throws sparks along
 * it. The dot template, the aim object and the trajectory are built once at creation; each aim
 * then places them, solves the launch speed and shows the dots. A launch needs an earlier
 * successful aim, whose direction, speed and flight time it copies into a spark record. The frame
 * step moves the sparks from those records until their time is up, and clearing the arc drops both
 * the aim and the sparks.
 */
#include "gameplay/SparkArcBehaviour.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "gameplay/BedManager.h"
#include "util/GameUtilities.h"

using engine::Vec3;

void SparkArcBehaviour::describe(engine::TypeBuilder<SparkArcBehaviour>& t) {
  t.field("launchAngle", &SparkArcBehaviour::launchAngle)
      .field("chestHeight", &SparkArcBehaviour::chestHeight)
      .field("resolution", &SparkArcBehaviour::resolution)
      .field("dotRadius", &SparkArcBehaviour::dotRadius)
      .field("fadePerDot", &SparkArcBehaviour::fadePerDot)
      .field("faintest", &SparkArcBehaviour::faintest)
      .field("dotColor", &SparkArcBehaviour::dotColor)
      .field("dotMaterial", &SparkArcBehaviour::dotMaterial)
      .method("AimAtReaper", &SparkArcBehaviour::AimAtReaper)
      .method("HideArc", &SparkArcBehaviour::HideArc)
      .method("LaunchSpark", &SparkArcBehaviour::LaunchSpark)
      .method("ClearArc", &SparkArcBehaviour::ClearArc);
}

void SparkArcBehaviour::onCreate() {
  engine::World& w = world();
  fade_ = std::make_unique<SharedFloat>();
  floor_ = std::make_unique<SharedFloat>();
  radius_ = std::make_unique<SharedFloat>();
  fade_->setName("sparkArcFade");
  floor_->setName("sparkArcFaintest");
  radius_->setName("sparkArcDotRadius");

  // A copy, coloured here, so that the scene's material stays as the designer wrote it.
  const engine::Material* designed = dotMaterial.get();
  dotMaterial_ = designed != nullptr ? designed->clone() : std::make_unique<engine::Material>();
  dotMaterial_->setName("SparkDot");
  engine::SceneObject& dot = w.createTemplate("SparkDot");
  dot.addComponent<engine::MeshFilter>().setMesh(&engine::PrimitiveMeshes::shared(engine::PrimitiveType::Sphere));
  dot.addComponent<engine::MeshRenderer>().setSharedMaterial(dotMaterial_.get());
  dot_ = dot;

  // The dots go beside the arc, under its parent: the aim, turned toward the reaper.
  engine::SceneObject& aim = w.createObject("Aim", &transform());
  // Stays inactive until an aim succeeds.
  aim.setActive(false);
  aim_ = aim.transform();
  engine::SceneObject& arc = w.createObject("Arc", &aim.transform());
  auto& line = arc.addComponent<engine::LineRenderer>();
  line.setUseWorldSpace(false);
  line.setWidth(0.0f);  // the dots draw the arc: the line only carries its points
  line.setEnabled(false);
  Trajectory& trajectory = arc.addComponent<Trajectory>();
  // Given now, as the arc may be shown before its object's first frame.
  trajectory.lineRenderer = line;
  // The trajectory is wired to these shared values once; AimAtReaper then only sets their numbers.
  trajectory.deltaTransparencyTrajectory = *fade_;
  trajectory.maxTransparencyTrajectory = *floor_;
  trajectory.dotRadiusTrajectory = *radius_;
  trajectory.dotPrefab = dot;
  trajectory_ = trajectory;
}

void SparkArcBehaviour::onDestroy() {
  // The template was not created under this object, unlike the aim and the sparks, so it is
  // destroyed explicitly.
  if (engine::SceneObject* dot = dot_.get()) world().destroy(*dot);
}

void SparkArcBehaviour::AimAtReaper() {
  const BedManager* bed = world().findObjectOfType<BedManager>();
  if (bed == nullptr || !bed->ghostPos) {
    engine::Log::warning("SparkArcBehaviour found no bed with a ghost marker to aim from", this);
    return;
  }
  const engine::SceneObject* reaper = bed->reaper();
  // A present reaper is aimed at where it stands; reaperPos stands in while there is none.
  const engine::Transform* reaperSpot = reaper != nullptr ? &reaper->transform() : bed->reaperPos.get();
  if (reaperSpot == nullptr) {
    engine::Log::warning("SparkArcBehaviour found no reaper to aim at", this);
    return;
  }
  const Vec3 up(0.0f, chestHeight, 0.0f);
  const Vec3 from = bed->ghostPos->position() + up;
  Vec3 across = reaperSpot->position() + up - from;
  // Flattened, so the aim turns only about the vertical and the distance is horizontal; the climb
  // comes from launchAngle alone, and both ends count as level.
  across.y = 0.0f;
  const float distance = glm::length(across);
  // With no horizontal distance there is no direction to face; the negated test also turns away
  // NaN.
  if (!(distance > 0.0f)) return;

  engine::Transform& aim = *aim_;
  aim.setPosition(from);
  aim.setRotation(engine::rotation::lookAt(across));
  const float g = -world().service<engine::Physics>().gravity().y;
  const float theta = launchAngle * engine::kDeg2Rad;
  Trajectory& t = *trajectory_;
  t.resolution = resolution;
  t.angle = launchAngle;
  t.speed = GameUtilities::CalculateLaunchSpeed(distance, 0.0f, g, theta);
  // An angle with no solution can give an infinite or NaN speed, which must not reach the flight
  // time or the arc.
  if (!std::isfinite(t.speed)) {
    engine::Log::warning("SparkArcBehaviour cannot reach the reaper at a launch angle of " +
                             std::to_string(launchAngle) + " degrees",
                         this);
    return;
  }
  // Horizontal speed stays constant in flight: with gravity 10, a distance of 10 at 45 degrees
  // needs speed 10 and takes 10 / 7.07, about 1.41 seconds.
  flightTime_ = distance / (t.speed * std::cos(theta));
  fade_->set(fadePerDot);
  floor_->set(faintest);
  radius_->set(dotRadius);
  dotMaterial_->setColor(dotColor);
  t.isTrajectoryVisible = true;
  aim.object().setActive(true);
  t.ShowTrajectory();
  aimed_ = true;
}

// Leaves aimed_ as it is, so a spark can still be launched after the dots are hidden.
void SparkArcBehaviour::HideArc() {
  if (Trajectory* t = trajectory_.get()) t->HideTrajectory();
}

void SparkArcBehaviour::LaunchSpark() {
  if (!aimed_) return;
  Trajectory& t = *trajectory_;
  engine::Transform& aim = *aim_;
  // The preview tells the velocity along the world's forward axis; the aim turns it toward
  // the reaper.
  const Vec3 velocity = aim.rotation() * t.GetLaunchVelocity();
  engine::SceneObject& spark = world().instantiate(*dot_, &transform());
  spark.setName("Spark");
  spark.transform().setPosition(aim.position());
  spark.transform().setLocalScale(Vec3(dotRadius * 1.8f));
  if (auto* r = spark.getComponent<engine::MeshRenderer>())
    r->material()->setColor(GameUtilities::ChangeAlpha(dotColor, 1.0f));
  // The spark keeps its own start, velocity and flight time, so a later aim does not bend one
  // already in the air.
  sparks_.push_back({spark, aim.position(), velocity, 0.0f, flightTime_});
}

void SparkArcBehaviour::ClearArc() {
  HideArc();
  aimed_ = false;
  if (engine::Transform* aim = aim_.get()) aim->object().setActive(false);
  for (const Spark& s : sparks_)
    if (engine::SceneObject* o = s.object.get()) world().destroy(*o);
  sparks_.clear();
}

void SparkArcBehaviour::onFrame() {
  if (sparks_.empty()) return;
  const float dt = world().time().deltaTime();
  const Vec3 gravity = world().service<engine::Physics>().gravity();
  std::size_t kept = 0;
  // Compacts the list in place: kept never passes the spark being read, so no unread one is
  // overwritten. If the second of three lands, the third moves into its slot and the list shrinks
  // to two.
  for (Spark& s : sparks_) {
    engine::SceneObject* o = s.object.get();
    if (o == nullptr) continue;
    s.age += dt;
    // Tested after the age grows, so a spark that is due is removed and not drawn past its target.
    if (s.age >= s.flight) {
      world().destroy(*o);
      continue;
    }
    // Computed from the start and the total age, so frame steps add no drift: at age 0.5 under
    // gravity of -10 the spark is 1.25 below its straight line.
    o->transform().setPosition(s.from + s.velocity * s.age + gravity * (0.5f * s.age * s.age));
    sparks_[kept++] = s;
  }
  sparks_.resize(kept);
}

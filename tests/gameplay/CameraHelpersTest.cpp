/*
 * Exercises the small camera and orientation components, each in a fresh world with a tagged main
 * camera and a scripted screen. A test sets up objects and fields, steps frames, and compares the
 * transform or the field of view with a value worked out by hand. Rotations are compared by the
 * angle between them, since equal turns can have different quaternions. Several tests also change
 * something between frames, such as the screen, the target or the time scale, to see whether the
 * component follows, holds still or switches itself off.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "gameplay/AutoRotator.h"
#include "gameplay/CameraAutoFOV.h"
#include "gameplay/CameraShake.h"
#include "gameplay/DevCameraRotator.h"
#include "gameplay/FollowLastFramesLateUpdate.h"
#include "gameplay/LockRotation.h"
#include "gameplay/LookAtCamera.h"
#include "gameplay/LookAtTargetObject.h"

namespace {

using engine::Quat;
using engine::Vec3;
namespace rotation = engine::rotation;

// How far apart two rotations are, in degrees (0 when they turn alike).
float degreesBetween(const Quat& a, const Quat& b) {
  // A quaternion and its negative are the same rotation, hence the absolute value. The dot product
  // is the cosine of half the angle, and rounding can lift it just above 1, where acos would give
  // NaN, so it is capped first.
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return 2.0f * std::acos(d) * 57.29578f;
}

struct Scene {
  engine::World world;
  engine::ScriptedInput input;
  engine::SceneObject& eye = world.createObject("Main Camera");
  engine::Camera& camera = eye.addComponent<engine::Camera>();

  Scene() {
    eye.setTag(engine::Camera::kMainCameraTag);
    world.setInputBackend(&input);
  }
  // The size is written to the scripted backend and to the world's input, so the two agree without
  // waiting for a frame.
  void screen(float width, float height) {
    input.setScreenSize({width, height});
    world.input().setScreenSize({width, height});
  }
};

TEST(CameraAutoFOV, KeepsTheReferenceWidthOnEveryScreenShape) {
  struct Shape {
    float width, height, fov;
  };
  // The defaults (60 degrees on 9:16) give 70.26 on 9:19.5, 60 on 9:16 and 46.83 on 3:4.
  for (const Shape& s : {Shape{900, 1950, 70.26f}, Shape{900, 1600, 60.0f}, Shape{900, 1200, 46.83f}}) {
    Scene scene;
    scene.screen(s.width, s.height);
    scene.world.createObject("Fit").addComponent<CameraAutoFOV>();
    scene.world.frame();
    EXPECT_NEAR(scene.camera.fieldOfView(), s.fov, 0.01f) << s.width << "x" << s.height;
    // The view is as wide as the reference's: 35.98 degrees across.
    const float across = 2.0f * std::atan(std::tan(scene.camera.fieldOfView() * 0.5f * 0.017453292f) *
                                          scene.camera.aspect()) * 57.29578f;
    EXPECT_NEAR(across, 35.98f, 0.01f);
  }
}

TEST(CameraAutoFOV, FitsAgainWhenTheScreenChangesShapeAndWantsAMainCamera) {
  Scene scene;
  scene.screen(900, 1600);
  scene.world.createObject("Fit").addComponent<CameraAutoFOV>();
  scene.world.frame();
  EXPECT_NEAR(scene.camera.fieldOfView(), 60.0f, 0.01f);
  scene.screen(900, 1200);  // a window dragged wider
  scene.world.frame();
  EXPECT_NEAR(scene.camera.fieldOfView(), 46.83f, 0.01f);

  // The capture starts before the second world runs, so it is there to record the error from that
  // world's first frame.
  engine::LogCapture log;
  engine::World bare;
  bare.createObject("Fit").addComponent<CameraAutoFOV>();
  bare.frame();
  EXPECT_EQ(log.count(engine::LogLevel::Error, "no main camera"), 1U);
}

TEST(CameraShake, ShakesAroundItsRestAndANewShakeCompletesTheRunningOne) {
  Scene scene;
  engine::SceneObject& rig = scene.world.createObject("Rig");
  rig.transform().setPosition({1.0f, 2.0f, 3.0f});
  auto& shake = rig.addComponent<CameraShake>();
  shake.shakeDuration = 0.5f;
  shake.shakeStrenght = {0.3f, 0.3f, 0.0f};
  shake.vibrato = 20;
  shake.randomness = 90.0f;
  shake.shakeEase = engine::Ease::OutQuad;
  scene.world.frame();
  const Vec3 rest = rig.transform().localPosition();

  shake.Shake();
  // A shake may pass close to its rest in any single frame, so movement in one of the ten frames
  // is enough. The bounds below must hold in every one of them.
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    scene.world.frame();
    const Vec3 off = rig.transform().localPosition() - rest;
    moved = moved || glm::length(off) > 1e-3f;
    EXPECT_LE(std::abs(off.x), 0.3f + 1e-4f);
    EXPECT_LE(std::abs(off.z), 1e-5f) << "no strength along z";
  }
  EXPECT_TRUE(moved);
  // Mid-shake: the running shake jumps to its end (back at rest) before the new one starts
  // from there, so the rest never drifts however often it is called.
  auto& tweens = scene.world.service<engine::Tweens>();
  shake.Shake();
  // Two tweens here would mean that the old shake was still running and pulling the rig against
  // the new one.
  EXPECT_EQ(tweens.activeCount(), 1U);
  // The shake lasts 0.5 s, 30 frames, so after 40 it is over and the rig must be at its rest
  // exactly.
  scene.world.frames(40);
  EXPECT_EQ(rig.transform().localPosition(), rest);
  EXPECT_FALSE(tweens.isTweening(rig.transform()));
}

TEST(LookAtCamera, FacesTheCameraWithItsOwnRotationsOnTopAndFixesAZeroUp) {
  Scene scene;
  scene.eye.transform().setPosition({0.0f, 0.0f, -10.0f});
  engine::SceneObject& label = scene.world.createObject("Label");
  label.transform().setEulerAngles({0.0f, 0.0f, 30.0f});
  auto& look = label.addComponent<LookAtCamera>();
  look.worldUp = Vec3(0.0f);
  look.KeepOriginalRotation = true;
  look.additionalRotation = {0.0f, 180.0f, 0.0f};
  scene.world.frame();
  EXPECT_EQ(look.worldUp, Vec3(0.0f, 1.0f, 0.0f)) << "a zero up is stored back as (0, 1, 0)";
  const Quat facing = rotation::lookAt({0.0f, 0.0f, -10.0f});
  // The order matters: each factor on the right turns about the axes left by those before it. So
  // the label's own 30-degree roll is applied to the camera-facing pose, and the additional half
  // turn comes last.
  const Quat expected = facing * rotation::fromEuler({0.0f, 0.0f, 30.0f}) * rotation::fromEuler({0.0f, 180.0f, 0.0f});
  EXPECT_LT(degreesBetween(label.transform().rotation(), expected), 0.01f);

  // The camera and both settings change after the first frame, so the facing has to be worked out
  // anew from the current values, with nothing left over from the earlier rotation.
  scene.eye.transform().setPosition({10.0f, 0.0f, 0.0f});
  look.KeepOriginalRotation = false;
  look.additionalRotation = Vec3(0.0f);
  scene.world.frame();
  EXPECT_LT(glm::distance(label.transform().forward(), Vec3(1.0f, 0.0f, 0.0f)), 1e-4f);
}

TEST(LookAtTargetObject, FacesItsTargetAndLeavesTheRotationWithoutOne) {
  Scene scene;
  engine::SceneObject& target = scene.world.createObject("Target");
  target.transform().setPosition({5.0f, 0.0f, 0.0f});
  engine::SceneObject& turret = scene.world.createObject("Turret");
  auto& look = turret.addComponent<LookAtTargetObject>();
  look.target.constant = engine::Ref<engine::SceneObject>(target);
  look.worldUp = Vec3(0.0f);
  // Yaw turns +z toward +x and +x toward -z, so a quarter turn added to a turret facing +x leaves
  // it facing -z.
  look.postRotation = {0.0f, 90.0f, 0.0f};
  scene.world.frame();
  EXPECT_EQ(look.worldUp, Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_LT(glm::distance(turret.transform().forward(), Vec3(0.0f, 0.0f, -1.0f)), 1e-4f)
      << "facing +x, then a quarter turn about its own y";

  const Quat before = turret.transform().rotation();
  scene.world.destroy(target);
  // Frames still run once the target is destroyed; the component has to notice that its reference
  // is dead and leave the rotation alone.
  scene.world.frames(2);
  EXPECT_EQ(turret.transform().rotation(), before) << "a destroyed target";
  // The second way to have no target: the reference now looks to a shared variable, and none is
  // set.
  look.target = ObjectRef{};
  look.target.useConstant = false;  // a shared variable that is not assigned
  scene.world.frame();
  EXPECT_EQ(turret.transform().rotation(), before);
}

// Moves its object every frame, to be followed.
class Mover final : public engine::Component {
  ENGINE_COMPONENT(Mover, engine::Component)

public:
  void onFrame() override {
    // Whole units stay exact in a float, so the follower's position can be compared with == below.
    transform().setPosition(transform().position() + Vec3(1.0f, 0.0f, 0.0f));
    transform().setRotation(transform().rotation() * rotation::fromEuler({0.0f, 10.0f, 0.0f}));
  }
  static void describe(engine::TypeBuilder<Mover>&) {}
};

TEST(FollowLastFramesLateUpdate, ShowsTheTargetsPoseOfTheFrameBeforeAndGoesWithIt) {
  Scene scene;
  engine::SceneObject& target = scene.world.createObject("Target");
  target.addComponent<Mover>();
  // Created as a child of the target on purpose. Had it stayed one, it would move along at once
  // and could not lag a frame behind.
  engine::SceneObject& trail = scene.world.createObject("Trail", &target.transform());
  trail.transform().setLocalEulerAngles({0.0f, 0.0f, 45.0f});
  auto& follow = trail.addComponent<FollowLastFramesLateUpdate>();
  follow.target = engine::Ref<engine::Transform>(target.transform());
  const Quat offset = rotation::fromEuler({0.0f, 0.0f, 45.0f});

  scene.world.frame();
  EXPECT_EQ(trail.transform().parent(), nullptr) << "it leaves its parent before its first frame";
  EXPECT_EQ(trail.transform().position(), Vec3(0.0f)) << "nothing recorded yet: the world origin";
  EXPECT_LT(degreesBetween(trail.transform().rotation(), offset), 0.01f) << "and its own rotation alone";

  // At frame 3 the target stands at x = 3 with a yaw of 30 degrees, and the trail at x = 2 with
  // 20. The trail's own 45-degree roll is applied after the recorded rotation.
  for (int frame = 2; frame <= 4; ++frame) {
    scene.world.frame();
    // The target has moved `frame` times; the trail shows it after `frame - 1`.
    EXPECT_EQ(trail.transform().position(), Vec3(static_cast<float>(frame - 1), 0.0f, 0.0f));
    const Quat then = rotation::fromEuler({0.0f, 10.0f * static_cast<float>(frame - 1), 0.0f});
    EXPECT_LT(degreesBetween(trail.transform().rotation(), then * offset), 0.01f);
  }

  scene.world.destroy(target);
  scene.world.frame();  // the target is gone at the end of this frame
  EXPECT_NE(scene.world.findObject("Trail"), nullptr);
  scene.world.frame();  // the trail finds it gone and goes too
  EXPECT_EQ(scene.world.findObject("Trail"), nullptr);

  // A target that was never set is handled differently from one that was destroyed: the component
  // is disabled, but its object stays.
  engine::SceneObject& lonely = scene.world.createObject("Lonely");
  auto& unset = lonely.addComponent<FollowLastFramesLateUpdate>();
  scene.world.frames(2);
  EXPECT_FALSE(unset.enabled()) << "without a target it switches itself off";
  EXPECT_NE(scene.world.findObject("Lonely"), nullptr);
}

TEST(OrientationHelpers, LockRotationHoldsTheWorldRotationAndTheRotatorsSpinAboutTheirOwnAxes) {
  Scene scene;
  engine::SceneObject& body = scene.world.createObject("Body");
  engine::SceneObject& shadow = scene.world.createObject("Shadow", &body.transform());
  shadow.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  shadow.addComponent<LockRotation>();
  engine::SceneObject& sparkle = scene.world.createObject("Sparkle");
  sparkle.transform().setEulerAngles({90.0f, 0.0f, 0.0f});
  sparkle.addComponent<AutoRotator>().Speed = {0.0f, 0.0f, 60.0f};
  engine::SceneObject& turntable = scene.world.createObject("Turntable");
  turntable.addComponent<DevCameraRotator>();
  scene.world.setDevelopmentBuild(true);  // a developer aid turns only in a development build
  scene.world.frame();
  // Read after the first frame, once the lock has run, and before the parent moves.
  const Quat locked = shadow.transform().rotation();
  // A child would normally turn with its parent, so the shadow keeps its world rotation only if
  // the component puts it back.
  body.transform().setEulerAngles({0.0f, 70.0f, 20.0f});
  // With the first frame this makes 30, or 0.5 s: the sparkle turns 30 degrees at 60 a second, and
  // the turntable's 60 degrees mean 120 a second by default.
  scene.world.frames(29);  // half a second in all
  EXPECT_LT(degreesBetween(shadow.transform().rotation(), locked), 0.01f);
  // 30 degrees about its own z, which faces down the world's -y after the tilt.
  const Quat spun = rotation::fromEuler({90.0f, 0.0f, 0.0f}) * rotation::fromEuler({0.0f, 0.0f, 30.0f});
  EXPECT_LT(degreesBetween(sparkle.transform().rotation(), spun), 0.05f);
  EXPECT_NEAR(turntable.transform().eulerAngles().y, 60.0f, 0.05f);

  scene.world.time().setTimeScale(0.0f);
  scene.world.frames(10);
  EXPECT_NEAR(turntable.transform().eulerAngles().y, 60.0f, 0.05f) << "a pause stops the spin";
}

}  // namespace

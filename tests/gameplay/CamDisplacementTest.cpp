/*
 * Checks the camera's glide toward the bed or the catch point, its turn on the way, and its return
 * to the start. The rig hands the component its points and speeds through shared assets, so a test
 * sets a point first and then calls a zoom, which works out the target from where the camera is at
 * that moment. The frames that follow move the camera a share of the remaining way until it snaps
 * onto the target.
 */
#include <gtest/gtest.h>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "gameplay/CamDisplacement.h"

namespace {

using engine::Vec3;

struct CameraRig {
  engine::World world;
  engine::AssetStore assets;
  SharedVector3& bed = assets.create<SharedVector3>("bedPos");
  SharedVector3& death = assets.create<SharedVector3>("ghostDeathPos");
  FixedFloat& camSpeed = assets.create<FixedFloat>("camSpeed");
  FixedFloat& bedTurn = assets.create<FixedFloat>("bedCamSpeed");
  FixedFloat& ghostTurn = assets.create<FixedFloat>("ghostCamSpeed");
  engine::SceneObject& camera = world.createObject("Camera");
  CamDisplacement& cam = camera.addComponent<CamDisplacement>();
  const Vec3 start{0.0f, 10.0f, -6.0f};

  CameraRig() {
    camSpeed.setInitialValue(20.0f);
    bedTurn.setInitialValue(2.0f);
    ghostTurn.setInitialValue(3.0f);
    cam.bedPos = engine::Ref<SharedVector3>(bed);
    cam.ghostDeathPos = engine::Ref<SharedVector3>(death);
    cam.camSpeed = engine::Ref<FixedFloat>(camSpeed);
    cam.bedCamSpeed = engine::Ref<FixedFloat>(bedTurn);
    cam.ghostCamSpeed = engine::Ref<FixedFloat>(ghostTurn);
    camera.transform().setPosition(start);
    camera.transform().setEulerAngles({72.0f, 0.0f, 0.0f});
    // The pose is set before this first frame, and it is the one a later ZoomOut returns to.
    world.frame();
  }
  Vec3 position() const { return camera.transform().position(); }
};

TEST(CamDisplacement, EachFrameCoversThreePercentOfTheWayAtSixtyFramesASecond) {
  CameraRig r;
  r.death.set({2.0f, 0.0f, 4.0f});
  r.cam.ZoomInGhost();
  const Vec3 target = r.start + r.death.get() + Vec3(0.0f, -5.0f, 0.0f);
  EXPECT_EQ(r.cam.target(), target);
  r.world.frame();
  const Vec3 expected = r.start + (target - r.start) * 0.03f;
  EXPECT_NEAR(glm::distance(r.position(), expected), 0.0f, 1e-4f);
  // The way left, 6.7 units at first, shrinks to 97 percent each frame and falls under 0.1 after
  // about 138 frames, so 400 is only a guard against an endless glide.
  for (int i = 0; i < 400 && r.cam.isZooming(); ++i) r.world.frame();
  EXPECT_FALSE(r.cam.isZooming()) << "the glide ends by snapping within 0.1";
  EXPECT_EQ(r.position(), target);
}

TEST(CamDisplacement, AZeroTargetDoesNotRunAndTheFirstZoomOutOnlyArms) {
  CameraRig r;
  // Start plus offset is (0, 6, -8), so the bed goes to (0, -6, 8) and the sum is zero, which the
  // component takes as having no target.
  r.bed.set(-(r.start + Vec3(0.0f, -4.0f, -2.0f)));  // makes the computed target the zero vector
  r.cam.ZoomIn();
  r.world.frames(5);
  EXPECT_EQ(r.position(), r.start);

  CameraRig s;
  s.camera.transform().setEulerAngles({30.0f, 10.0f, 0.0f});
  s.cam.ZoomOut();
  EXPECT_NEAR(s.camera.transform().eulerAngles().x, 30.0f, 1e-3f) << "the first ZoomOut changes nothing";
  s.cam.WinZoom();
  s.world.frames(60);
  // Armed by the earlier call, this one acts at once, with no frame in between: the tilt is 72
  // degrees again, not the 30 set above.
  s.cam.ZoomOut();
  EXPECT_EQ(s.position(), s.start);
  const Vec3 e = s.camera.transform().eulerAngles();
  EXPECT_NEAR(e.x, 72.0f, 1e-3f);
  EXPECT_NEAR(e.y, 0.0f, 1e-3f);
  EXPECT_TRUE(s.cam.isZooming()) << "a pending zoom resumes from the start position";
}

TEST(CamDisplacement, TurnsOnlyBeyondHalfAUnitFromTheStartAndTheCatchWins) {
  CameraRig r;
  const engine::Quat before = r.camera.transform().rotation();
  r.bed.set({0.0f, 0.0f, 0.0f});
  r.cam.ZoomIn();  // 4.5 units away: the first frames stay within 0.5 of the start
  // Three frames cover about 8.7 percent of the way, 0.39 units; after thirteen the camera is
  // about 1.46 units out and has begun to turn.
  r.world.frames(3);
  EXPECT_LT(glm::distance(r.position(), r.start), 0.5f);
  EXPECT_EQ(r.camera.transform().rotation(), before);
  r.world.frames(10);
  EXPECT_NE(r.camera.transform().rotation(), before);

  // A second zoom replaces the target from where the camera is, and the catch point takes
  // precedence over the bed.
  r.death.set({5.0f, 0.0f, 5.0f});
  const Vec3 from = r.position();
  r.cam.ZoomInGhost();
  EXPECT_EQ(r.cam.target(), from + r.death.get() + Vec3(0.0f, -5.0f, 0.0f));
  for (int i = 0; i < 400 && r.cam.isZooming(); ++i) r.world.frame();
  const Vec3 look = glm::normalize(r.death.get() + Vec3(0.0f, 2.0f, 0.0f) - r.position());
  EXPECT_GT(glm::dot(r.camera.transform().forward(), look), 0.9f) << "turned toward the catch point";
}

}  // namespace

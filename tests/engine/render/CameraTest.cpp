/*
 * Checks how a camera converts between world, screen and clip space, and the settings this depends
 * on: screen size, field of view, aspect, viewport rectangle and target texture. Screen points are
 * pixels counted from the bottom left corner, with z as the depth along the view axis. Expected
 * values come from trigonometry done in the test, from converting there and back, or from the GPU
 * matrices, which must land on the same pixel. The camera reads the screen size from its world's
 * input, so a new size shows in the next call without a frame in between.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Compares each axis on its own, so the tolerance is per axis and not a distance; `what` tells
// which case of a loop failed.
void expectNear(const Vec3& actual, const Vec3& expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The camera keeps its default pose unless a test moves it: at the origin, looking along +z, which
// the first test's expected values build on.
class CameraTest : public ::testing::Test {
protected:
  World world;
  SceneObject& object = world.createObject("Main Camera");
  Camera& camera = object.addComponent<Camera>();
};

TEST_F(CameraTest, ProjectsTheViewAxisToTheScreenCentreAndTheFrustumEdgesToTheCorners) {
  world.input().setScreenSize({1080, 2340});
  camera.setFieldOfView(60);
  const float tanHalf = std::tan(30.0f * kDeg2Rad);
  const float aspect = 1080.0f / 2340.0f;
  for (float depth : {0.5f, 5.0f, 100.0f}) {
    const std::string at = "depth " + std::to_string(depth);
    expectNear(camera.worldToScreenPoint({0, 0, depth}), {540, 1170, depth}, 1e-3f, at);
    // The field of view is vertical, so its half angle gives y, and the aspect turns that into x.
    // At depth 5, y is 5 * 0.577 = 2.89 and x is 2.89 * 0.4615 = 1.33.
    const float x = depth * tanHalf * aspect;
    const float y = depth * tanHalf;
    expectNear(camera.worldToScreenPoint({x, y, depth}), {1080, 2340, depth}, 0.05f, at + " top right");
    expectNear(camera.worldToScreenPoint({-x, -y, depth}), {0, 0, depth}, 0.05f, at + " bottom left");
    expectNear(camera.worldToScreenPoint({-x, y, depth}), {0, 2340, depth}, 0.05f, at + " top left");
  }
  // Behind the camera the depth is negative.
  EXPECT_LT(camera.worldToScreenPoint({0, 0, -3}).z, 0.0f);
}

TEST_F(CameraTest, ScreenPointsGoToTheWorldAndBackFromAnyPose) {
  world.input().setScreenSize({720, 1280});
  camera.setFieldOfView(47);
  object.transform().setPosition({3, -2, 7});
  object.transform().setEulerAngles({20, 135, 10});
  const Vec3 forward = object.transform().forward();
  for (float depth : {0.3f, 2.0f, 40.0f, 900.0f}) {
    for (Vec2 pixel : {Vec2{360, 640}, Vec2{0, 0}, Vec2{720, 0}, Vec2{0, 1280}, Vec2{720, 1280}, Vec2{100, 1000}}) {
      const Vec3 screen{pixel, depth};
      const Vec3 inWorld = camera.screenToWorldPoint(screen);
      // Depth is measured along the view axis.
      EXPECT_NEAR(glm::dot(inWorld - Vec3{3, -2, 7}, forward), depth, depth * 1e-5f);
      // The slack grows with depth because the rounding error of a far world position does: at 900
      // it is 0.02 + 0.009 = 0.029 pixels.
      expectNear(camera.worldToScreenPoint(inWorld), screen, 0.02f + depth * 1e-5f,
                 "pixel " + std::to_string(pixel.x) + "," + std::to_string(pixel.y) + " depth " +
                     std::to_string(depth));
    }
    // Going there and back would also succeed if both directions shared a mistake, so the centre
    // is compared with a point worked out from the pose alone.
    expectNear(camera.screenToWorldPoint({360, 640, depth}), Vec3{3, -2, 7} + forward * depth, depth * 1e-5f,
               "centre");
  }
}

TEST_F(CameraTest, ARayThroughAPixelStartsOnTheNearPlaneAndPassesThroughThatPixel) {
  object.transform().setPosition({1, 2, 3});
  object.transform().setEulerAngles({0, 90, 0});
  camera.setNearClipPlane(0.5f);
  const ViewRay ray = camera.screenPointToRay({200, 1500});
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-6f);
  // z is the depth along the view axis, not the distance from the camera, so it equals the near
  // plane's 0.5 even for a pixel away from the centre.
  EXPECT_NEAR(camera.worldToScreenPoint(ray.origin).z, 0.5f, 1e-5f);
  const Vec3 far = camera.worldToScreenPoint(ray.pointAt(25));
  EXPECT_NEAR(far.x, 200, 0.05f);
  EXPECT_NEAR(far.y, 1500, 0.05f);
}

TEST_F(CameraTest, AspectFollowsTheScreenUntilSetAndATargetTextureSetsThePixelSize) {
  world.input().setScreenSize({1080, 2340});
  EXPECT_EQ(camera.pixelWidth(), 1080);
  EXPECT_EQ(camera.pixelHeight(), 2340);
  EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 2340.0f);
  world.input().setScreenSize({1920, 1080});
  EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);

  camera.setAspect(0.5f);
  // A square screen would give 1, but the aspect that was set holds until resetAspect().
  world.input().setScreenSize({300, 300});
  EXPECT_FLOAT_EQ(camera.aspect(), 0.5f);
  camera.resetAspect();
  EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);

  // The target's size takes over from the 300 by 300 screen, and as the aspect is no longer set by
  // hand it follows too: 256 / 64 = 4.
  RenderTexture target(256, 64);
  camera.setTargetTexture(&target);
  EXPECT_EQ(camera.pixelWidth(), 256);
  EXPECT_EQ(camera.pixelHeight(), 64);
  EXPECT_FLOAT_EQ(camera.aspect(), 4.0f);

  // A zero-sized screen neither divides by zero nor gives a non-number.
  camera.setTargetTexture(nullptr);
  world.input().setScreenSize({0, 0});
  EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
  EXPECT_FALSE(std::isnan(camera.worldToScreenPoint({0, 0, 1}).x));
}

TEST_F(CameraTest, ViewSizeAtADistanceFollowsTheVerticalFieldOfViewAndAspect) {
  camera.setFieldOfView(90);
  camera.setAspect(2);
  // The height is 2 * tan(45 degrees) * 1 = 2, and the width is the height times the aspect, 2 * 2
  // = 4.
  const Vec2 size = camera.viewSizeAtDistance(1);
  EXPECT_NEAR(size.x, 4.0f, 1e-5f);
  EXPECT_NEAR(size.y, 2.0f, 1e-5f);
}

TEST_F(CameraTest, FieldOfViewAndPlanesStayUsable) {
  // Both values are pulled into a usable range: at 0 the view would have no size, and at 180 the
  // tangent of the half angle has no finite value.
  camera.setFieldOfView(0);
  EXPECT_GT(camera.fieldOfView(), 0.0f);
  camera.setFieldOfView(400);
  EXPECT_FLOAT_EQ(camera.fieldOfView(), 179.0f);
  camera.setFarClipPlane(0.1f);  // before the near plane (0.3): refused
  EXPECT_FLOAT_EQ(camera.farClipPlane(), 1000.0f);
}

TEST_F(CameraTest, GpuMatricesAgreeWithTheScreenProjection) {
  world.input().setScreenSize({800, 600});
  object.transform().setPosition({0, 1, -4});
  object.transform().setEulerAngles({10, 30, 0});
  const CameraProjection p = camera.projection();
  const Vec3 point{0.7f, 0.2f, 3.0f};
  const Vec4 clip = p.projectionMatrix() * p.worldToCameraMatrix() * Vec4(point, 1.0f);
  // Dividing by w gives -1 to 1 across the view; (ndc + 1) / 2 times the screen size then gives
  // pixels, with 0 at the left and the bottom.
  const Vec3 ndc = Vec3(clip) / clip.w;
  const Vec3 screen = p.worldToScreen(point);
  EXPECT_NEAR((ndc.x + 1) * 0.5f * 800, screen.x, 0.01f);
  EXPECT_NEAR((ndc.y + 1) * 0.5f * 600, screen.y, 0.01f);
  // The point lies between the near and far planes, so its depth has to fall inside the -1 to 1
  // range.
  EXPECT_GT(ndc.z, -1.0f);
  EXPECT_LT(ndc.z, 1.0f);
}

TEST_F(CameraTest, OrthographicAndViewportRectangleAgreeAcrossScreenWorldRaysAndGpu) {
  world.input().setScreenSize({800, 600});
  object.transform().setPosition({0, 1, -4});
  object.transform().setEulerAngles({10, 30, 0});
  // rect holds x, y, width and height as fractions of the picture.
  struct Case {
    bool orthographic;
    Vec4 rect;
  };
  for (const Case& c : {Case{true, {0, 0, 1, 1}}, Case{false, {0.5f, 0.25f, 0.5f, 0.5f}},
                        Case{true, {0.25f, 0, 0.5f, 1}}}) {
    camera.setOrthographic(c.orthographic);
    camera.setOrthographicSize(3.0f);
    camera.setRect(c.rect);
    const std::string what = std::string(c.orthographic ? "orthographic" : "perspective") + " rect " +
                             std::to_string(c.rect.x) + "," + std::to_string(c.rect.y);
    // The same four parts in pixels: {0.5, 0.25, 0.5, 0.5} of 800 by 600 gives {400, 150, 400,
    // 300}, and so an aspect of 400 / 300 = 1.33.
    const Vec4 px = camera.pixelRect();
    EXPECT_FLOAT_EQ(camera.aspect(), px.z / px.w) << what;
    const CameraProjection p = camera.projection();
    // The GPU's matrices, through the viewport, land where the screen projection says.
    for (const Vec3& point : {Vec3{0.7f, 0.2f, 3.0f}, Vec3{-1.5f, 2.0f, 8.0f}}) {
      const Vec4 clip = p.projectionMatrix() * p.worldToCameraMatrix() * Vec4(point, 1.0f);
      const Vec3 ndc = Vec3(clip) / clip.w;
      const Vec3 screen = p.worldToScreen(point);
      // The -1 to 1 range covers the rectangle and not the whole screen: in the second case ndc.x
      // = 0 lands on 400 + 0.5 * 400 = 600.
      EXPECT_NEAR(px.x + (ndc.x + 1) * 0.5f * px.z, screen.x, 0.01f) << what;
      EXPECT_NEAR(px.y + (ndc.y + 1) * 0.5f * px.w, screen.y, 0.01f) << what;
      expectNear(p.screenToWorld(screen), point, 1e-3f, what + " back to the world");
    }
    // The rectangle's centre is the view axis; its corner the view's edge.
    const Vec3 centre = p.screenToWorld({px.x + px.z * 0.5f, px.y + px.w * 0.5f, 5.0f});
    expectNear(centre, object.transform().position() + object.transform().forward() * 5.0f, 1e-3f, what + " centre");
    // In camera space the pose is gone, so x and y of the top right corner are its offsets from
    // the view axis, which must be half the view's size at that depth.
    const Vec3 corner = p.toCamera(p.screenToWorld({px.x + px.z, px.y + px.w, 5.0f}));
    const Vec2 half = camera.viewSizeAtDistance(5.0f) * 0.5f;
    EXPECT_NEAR(corner.x, half.x, 1e-3f) << what;
    EXPECT_NEAR(corner.y, half.y, 1e-3f) << what;
    if (c.orthographic) {
      EXPECT_NEAR(half.y, 3.0f, 1e-5f) << what << ": the same size at every distance";
      // A pixel away from the centre, because in perspective its ray would lean away from the
      // axis.
      const ViewRay ray = camera.screenPointToRay({px.x + 10, px.y + 20});
      expectNear(ray.direction, object.transform().forward(), 1e-5f, what + " rays run along the view axis");
      const Vec3 hit = p.worldToScreen(ray.pointAt(30));
      EXPECT_NEAR(hit.x, px.x + 10, 0.01f) << what;
      EXPECT_NEAR(hit.y, px.y + 20, 0.01f) << what;
    }
  }
  // A rectangle reaching past the picture is cut to it; bad sizes are refused.
  camera.setRect({0.75f, -1.0f, 1.0f, 3.0f});
  // x would run from 0.75 to 1.75 and is cut at 1, which leaves a width of 0.25; y would run from
  // -1 to 2 and is cut to 0 and 1.
  EXPECT_EQ(camera.rect(), (Vec4{0.75f, 0.0f, 0.25f, 1.0f}));
  camera.setOrthographicSize(-2.0f);
  EXPECT_FLOAT_EQ(camera.orthographicSize(), 3.0f);
}

TEST(MainCamera, IsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
  World world;
  // Gives each camera an object of its own, so that switching one object off leaves the other
  // cameras alone.
  auto make = [&](const char* name, const char* tag) -> Camera& {
    SceneObject& o = world.createObject(name);
    o.setTag(tag);
    return o.addComponent<Camera>();
  };
  Camera& untagged = make("Untagged", "Untagged");
  Camera& first = make("First", Camera::kMainCameraTag);
  Camera& second = make("Second", Camera::kMainCameraTag);
  EXPECT_EQ(Camera::main(world), nullptr) << "nothing is enabled before the scene starts";
  world.frame();

  EXPECT_EQ(Camera::main(world), &first);
  first.setEnabled(false);
  EXPECT_EQ(Camera::main(world), &second);
  // First is ruled out by its own enabled flag and Second now by its object, which leaves only the
  // untagged camera.
  second.object().setActive(false);
  EXPECT_EQ(Camera::main(world), nullptr) << "an untagged camera is never the main one";
  first.setEnabled(true);
  EXPECT_EQ(Camera::main(world), &first);
  world.destroy(first.object());
  world.frame();
  EXPECT_EQ(Camera::main(world), nullptr);
  second.object().setActive(true);
  // No frame has run since the object was switched on again: once the scene has started, the
  // answer follows such changes at once.
  EXPECT_EQ(Camera::main(world), &second);
  (void)untagged;
}

}  // namespace
}  // namespace engine

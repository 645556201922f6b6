// The vector, colour, rectangle, random, scalar and geometry members, each family as a
// table of the figures that pin its formula down.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "util/GameUtilities.h"

using namespace engine;
using GU = GameUtilities;

namespace {
// Allows for float rounding in results near 1; checks on Euler angles and larger figures pass a
// wider tolerance.
constexpr float kEps = 1e-5f;

void expectNear(Vec2 actual, Vec2 expected, const std::string& what, float tolerance = kEps) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}
void expectNear(Vec3 actual, Vec3 expected, const std::string& what, float tolerance = kEps) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
}  // namespace

TEST(GameUtilitiesVectors, AnglesTurnCounterClockwise) {
  expectNear(GU::RotateDeg({1, 0}, 90), {0, 1}, "a quarter turn of x is y");
  expectNear(GU::RotateDeg({0, 1}, 90), {-1, 0}, "and of y is -x");
  // The argument is minus half of pi, so this is a quarter turn backwards, and the length of 2
  // must survive it.
  expectNear(GU::RotateRad({2, 0}, -1.5707964f), {0, -2}, "negative turns clockwise, keeping length");
  expectNear(GU::CreateVector2AngleDeg(180), {-1, 0}, "180 degrees");
  expectNear(GU::CreateVector2AngleRad(0), {1, 0}, "0 radians");
  EXPECT_FLOAT_EQ(GU::GetAngleDeg({0, 1, 5}), 90.0f) << "z is ignored";
  EXPECT_FLOAT_EQ(GU::GetAngleRad({-1, 0, 0}), 3.1415927f);
  // Angles below the x axis come out negative, -45 and not 315, while the negative x axis itself
  // gives plus pi.
  EXPECT_FLOAT_EQ(GU::GetAngleDeg({1, -1, 0}), -45.0f);
  EXPECT_EQ(GU::XZ({1, 2, 3}), Vec2(1, 3));
}

TEST(GameUtilitiesVectors, EqualityComparesTheSquaredDistanceWithTheToleranceItself) {
  struct Case {
    Vec3 b;
    float tolerance;
    bool equal;
  };
  // No square root is taken: 0.002 squared is 0.000004 and passes the tolerance of 0.00001, while
  // 0.004 squared is 0.000016 and fails. That tolerance thus allows a distance of about 0.00316.
  // The comparison is strict, since 0.5 squared is exactly 0.25 and counts as different. Pass the
  // square of the distance you mean.
  for (const Case c : {Case{{0.002f, 0, 0}, 0.00001f, true}, Case{{0.004f, 0, 0}, 0.00001f, false},
                       Case{{0, 0.003f, 0}, 0.00001f, true}, Case{{0, 0, 0.0032f}, 0.00001f, false},
                       Case{{0.5f, 0, 0}, 0.25f, false}, Case{{0.49f, 0, 0}, 0.25f, true}})
    EXPECT_EQ(GU::V3Equal({0, 0, 0}, c.b, c.tolerance), c.equal) << c.b.x << "," << c.b.y << "," << c.b.z;
  EXPECT_TRUE(GU::V3Equal({1, 2, 3}, {1.002f, 2, 3})) << "the default tolerance";

  struct Rough {
    float a, b, threshold;
    bool equal;
  };
  // Here the plain difference is compared, not its square. The last row shows that a difference
  // equal to the threshold is already too much.
  for (const Rough c : {Rough{1, 1.0005f, 0.001f, true}, Rough{1, 1.001f, 0.001f, false},
                        Rough{1, 1.002f, 0.001f, false}, Rough{-1, -1.0005f, 0.001f, true},
                        Rough{0, 0.5f, 1, true}, Rough{0, 1, 1, false}})
    EXPECT_EQ(GU::RoughlyEqual(c.a, c.b, c.threshold), c.equal) << c.a << " vs " << c.b;
  EXPECT_TRUE(GU::RoughlyEqual(1, 1.0005f)) << "the default threshold";
  EXPECT_FALSE(GU::RoughlyEqual(1, 1.001f));
}

TEST(GameUtilitiesVectors, ClampRotationKeepsEachAxisWithinItsBound) {
  struct Case {
    Vec3 euler;
    Vec3 bounds;
    Vec3 expectedEuler;
  };
  // Each bound holds in both directions: -50 about y is held at -20, which reads back as 340. An
  // angle inside its bound, such as 5 against 10, comes through unchanged.
  for (const Case c : {Case{{30, 0, 0}, {10, 10, 10}, {10, 0, 0}}, Case{{0, -50, 0}, {90, 20, 90}, {0, 340, 0}},
                       Case{{5, 0, 0}, {10, 10, 10}, {5, 0, 0}}, Case{{0, 0, 80}, {10, 10, 45}, {0, 0, 45}}}) {
    const Quat clamped = GU::ClampRotation(rotation::fromEuler(c.euler), c.bounds);
    // The clamped components must still form a unit quaternion, or it would not be a pure
    // rotation.
    EXPECT_NEAR(glm::length(clamped), 1.0f, kEps);
    expectNear(rotation::toEuler(clamped), c.expectedEuler, "euler", 1e-3f);
  }
}

TEST(GameUtilitiesColours, ReplaceTheChannelsGiven) {
  const Color c{0.1f, 0.2f, 0.3f, 0.4f};
  EXPECT_EQ(GU::Change(c), c);
  EXPECT_EQ(GU::Change(c, {}, 0.9f, {}, 1.0f), (Color{0.1f, 0.9f, 0.3f, 1.0f}));
  // A given 0 replaces the channel; only an absent argument keeps the old value.
  EXPECT_EQ(GU::Change(c, 0.0f), (Color{0.0f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(GU::ChangeAlpha(c, 0.0f), (Color{0.1f, 0.2f, 0.3f, 0.0f}));
}

TEST(GameUtilitiesRectangles, ExtendClampAndContainGrowOrShrinkByTheDistance) {
  const Rect r{0, 0, 10, 10};
  struct In {
    Vec2 p;
    float d;
    bool inside;
  };
  // A positive distance shrinks the rectangle for this test and a negative one grows it. With -1
  // it reaches from -1 to 11, so 10.5 is inside. Points exactly on an edge are outside, as 11
  // shows there and 0 and 10 show without a distance.
  for (const In c : {In{{5, 5}, 0, true}, In{{0, 5}, 0, false}, In{{10, 5}, 0, false}, In{{5, 10}, 0, false},
                     In{{1.5f, 1.5f}, 1, true}, In{{0.5f, 5}, 1, false}, In{{9.5f, 5}, -1, true},
                     In{{10.5f, 5}, -1, true}, In{{11, 5}, -1, false}})
    EXPECT_EQ(GU::Contains(r, c.p, c.d), c.inside) << c.p.x << "," << c.p.y << " d " << c.d;

  struct Clamp {
    Vec2 p;
    float d;
    Vec2 clamped;
  };
  // The sign works the other way round from Contains: a positive distance grows the rectangle.
  // With 1 the left edge moves to -1, so x = -3 stops there; with -1 it moves to 1, and x = 0 is
  // pushed in to it.
  for (const Clamp c : {Clamp{{-3, 5}, 1, {-1, 5}}, Clamp{{4, 12}, 0, {4, 10}}, Clamp{{20, -20}, 2, {12, -2}},
                        Clamp{{5, 5}, -1, {5, 5}}, Clamp{{0, 5}, -1, {1, 5}}})
    EXPECT_EQ(GU::Clamp2(r, c.p, c.d), c.clamped) << c.p.x << "," << c.p.y << " d " << c.d;
  EXPECT_EQ(GU::Clamp3(r, {-3, 5, 7}, 1), Vec3(-1, 5, 7)) << "z is left alone";
  EXPECT_EQ(GU::Clamp2(r, {50, 50}), Vec2(10, 10)) << "no distance by default";

  // Each side moves outwards by the distance, so the corner goes down by 1 and both sizes grow by
  // 2. A negative distance moves them inwards in the same way.
  EXPECT_EQ(GU::Extend({1, 2, 3, 4}, 1), (Rect{0, 1, 5, 6}));
  EXPECT_EQ(GU::Extend({1, 2, 3, 4}, -0.5f), (Rect{1.5f, 2.5f, 2, 3}));
  // The order is part of the result: from the minimum corner along x first, then round the
  // rectangle.
  const auto corners = GU::GetCornerPoints({1, 2, 3, 4});
  EXPECT_EQ(corners[0], Vec2(1, 2));
  EXPECT_EQ(corners[1], Vec2(4, 2));
  EXPECT_EQ(corners[2], Vec2(4, 6));
  EXPECT_EQ(corners[3], Vec2(1, 6));
}

TEST(GameUtilitiesRectangles, RandomPlacesDrawXThenYWithinTheirBounds) {
  const Rect r{-2, 3, 4, 1};
  Random::seed(11);
  // The rectangle spans -2 to 2 and 3 to 4, and the distance of 0.5 widens each end. The same seed
  // is used twice, so the exact match holds only if the function makes these two draws in this
  // order.
  const float x = Random::range(-2.5f, 2.5f);
  const float y = Random::range(2.5f, 4.5f);
  Random::seed(11);
  EXPECT_EQ(GU::RandomPosition(r, 0.5f), Vec2(x, y)) << "x drawn first";

  for (int i = 0; i < 200; ++i) {
    const Vec2 p = GU::RandomPosition(r);
    EXPECT_TRUE(p.x >= -2 && p.x <= 2 && p.y >= 3 && p.y <= 4) << p.x << "," << p.y;
    // The size is fixed and only the place is random, chosen so that the whole piece stays inside.
    const Rect sub = GU::RandomSubRect(r, 1, 0.25f);
    EXPECT_EQ(sub.width, 1);
    EXPECT_EQ(sub.height, 0.25f);
    EXPECT_TRUE(sub.xMin() >= r.xMin() && sub.xMax() <= r.xMax() && sub.yMin() >= r.yMin() && sub.yMax() <= r.yMax());
  }
  // The size is cut to the 4 by 1 available, which leaves a single possible place.
  EXPECT_EQ(GU::RandomSubRect(r, 40, 40), r) << "asking for more than there is gives the whole rectangle";
}

TEST(GameUtilitiesRandom, ValuesComeOutInTheirRanges) {
  Random::seed(3);
  int negative = 0;
  int trues = 0;
  for (int i = 0; i < 400; ++i) {
    EXPECT_NEAR(glm::length(GU::RandomOnUnitCircle()), 1.0f, kEps);
    const int sign = GU::RandomSign();
    EXPECT_TRUE(sign == -1 || sign == 1);
    negative += sign < 0 ? 1 : 0;
    trues += GU::RandomBool() ? 1 : 0;
  }
  // With 400 even draws the expected count is 200 and the standard deviation 10, so these limits
  // lie five deviations out on each side.
  EXPECT_GT(negative, 150);
  EXPECT_LT(negative, 250);
  EXPECT_GT(trues, 150);
  EXPECT_LT(trues, 250);
}

TEST(GameUtilitiesScalars, RemapIsNotClamped) {
  struct Case {
    float value, from1, to1, from2, to2, mapped;
  };
  // The share of the first range is carried over as it is: 20 lies at twice the width of 0 to 10
  // and maps to 300, beyond the end. A target range may run backwards, so the middle of 0 to 2
  // maps to 5 between 10 and 0.
  for (const Case c : {Case{5, 0, 10, 100, 200, 150}, Case{20, 0, 10, 100, 200, 300}, Case{-5, 0, 10, 100, 200, 50},
                       Case{1, 0, 2, 10, 0, 5}, Case{3, 2, 4, 0, 1, 0.5f}})
    EXPECT_FLOAT_EQ(GU::Remap(c.value, c.from1, c.to1, c.from2, c.to2), c.mapped) << c.value;
}

TEST(GameUtilitiesGeometry, LaunchSpeedLandsWhereAsked) {
  struct Case {
    float distance, yOffset, angleDegrees;
  };
  const float g = 9.81f;
  EXPECT_NEAR(GU::CalculateLaunchSpeed(10, 0, g, 45 * kDeg2Rad), std::sqrt(98.1f), 1e-4f)
      << "level ground at 45 degrees: the square root of g times distance";
  // Puts the speed back into the equations of flight: the horizontal part gives the time to cover
  // the distance, and the height at that time must be minus yOffset. A negative yOffset thus means
  // a target above the start, as in the third row.
  for (const Case c : {Case{10, 0, 30}, Case{8, 2, 20}, Case{5, -1, 60}, Case{3, 4, 10}}) {
    const float theta = c.angleDegrees * kDeg2Rad;
    const float v = GU::CalculateLaunchSpeed(c.distance, c.yOffset, g, theta);
    const float vx = v * std::cos(theta);
    const float t = c.distance / vx;
    const float height = v * std::sin(theta) * t - 0.5f * g * t * t;
    EXPECT_NEAR(height, -c.yOffset, 1e-3f) << "lands yOffset below its start, " << c.distance << " away";
  }
  // The target is 10 above the start, but a straight line at 5 degrees rises only about 0.87 over
  // a distance of 10, so no speed reaches it. The result is not a number, and callers have to test
  // for that.
  EXPECT_TRUE(std::isnan(GU::CalculateLaunchSpeed(10, -10, g, 5 * kDeg2Rad))) << "out of reach at that angle";
}

TEST(GameUtilitiesGeometry, CapsuleStandsOnTheWorldVerticalScaledByTheTransform) {
  World world;
  SceneObject& o = world.createObject("Ghost");
  o.transform().setLocalScale({2, 3, 2});
  o.transform().setLocalEulerAngles({90, 0, 0});  // turned over: the capsule still stands up
  auto& controller = o.addComponent<CharacterController>();
  controller.radius = 0.5f;
  controller.height = 2.0f;
  // With the scale (2, 3, 2) the radius becomes 1, the height 6 and the centre offset (1, 3, 0).
  controller.center = Vec3(0.5f, 1, 0);
  Vec3 bottom;
  Vec3 top;
  float radius = 0;
  // The position is passed in and need not be the object's own, which is still at the origin. The
  // two points are the centres of the end spheres and not the tips: half the height, 3, less the
  // radius, 1, puts them 2 above and below the centre.
  GU::GetCapsuleCastData(controller, {10, 0, 5}, bottom, top, radius);
  EXPECT_FLOAT_EQ(radius, 1.0f);
  expectNear(bottom, {11, 1, 5}, "centre (11, 3, 5), half of 6 - 2 below it");
  expectNear(top, {11, 5, 5}, "4 above the bottom");
}

TEST(GameUtilitiesGeometry, CombinedBoundsHoldEveryCollider) {
  World world;
  LogCapture log;
  // The world owns the object and its collider; the returned pointer is only borrowed and holds as
  // long as the world does.
  auto box = [&](Vec3 at, Vec3 size) -> Collider* {
    SceneObject& o = world.createObject("Box");
    o.transform().setPosition(at);
    auto& b = o.addComponent<BoxCollider>();
    b.size = size;
    return &b;
  };
  Collider* a = box({0, 0, 0}, {2, 2, 2});
  // This box runs from (4.5, -1, -3.5) to (5.5, 3, -2.5), so it gives the lowest z and the highest
  // x and y, and the first box gives the rest.
  Collider* b = box({5, 1, -3}, {1, 4, 1});
  const Aabb one = GU::CombineColliderBounds({a});
  expectNear(one.min, {-1, -1, -1}, "one collider's own box");
  const Aabb both = GU::CombineColliderBounds({b, a});
  expectNear(both.min, {-1, -1, -3.5f}, "min of both");
  expectNear(both.max, {5.5f, 3, 1}, "max of both");
  // Checked before the empty list is tried, so the single error below can only come from that
  // call.
  EXPECT_EQ(log.count(LogLevel::Error), 0U);
  const Aabb none = GU::CombineColliderBounds({});
  EXPECT_EQ(none.size(), Vec3(0.0f));
  EXPECT_EQ(log.count(LogLevel::Error, "no collider"), 1U);
}

TEST(GameUtilitiesGeometry, CameraViewSizeAndCanvasPositions) {
  World world;
  ScriptedInput input;
  input.setScreenSize({400.0f, 800.0f});
  world.setInputBackend(&input);
  Camera& camera = world.createObject("Main Camera").addComponent<Camera>();
  camera.setFieldOfView(90);
  // Half of 90 degrees has a tangent of 1, so the view is 2 high at distance 1 and, at aspect 2, 4
  // wide. At distance 3 it is 6 high and, at aspect 1.5, 9 wide.
  expectNear(GU::CalculateViewportWorldSizeAtDistance(camera, 1, 2), {4, 2}, "90 degrees at 1, aspect 2");
  camera.setAspect(1.5f);
  expectNear(GU::CalculateViewportWorldSizeAtDistance(camera, 3), {9, 6}, "the camera's own aspect", 1e-4f);
  expectNear(GU::CalculateViewportWorldSizeAtDistance(camera, 3), camera.viewSizeAtDistance(3), "as the camera says",
             1e-4f);

  // Drops the aspect of 1.5 set above before positions on the 400 by 800 screen are compared.
  camera.resetAspect();
  Canvas& canvas = world.createObject("Canvas").addComponent<Canvas>();
  canvas.scaleMode = Canvas::ScaleMode::Constant;
  canvas.constantScaleFactor = 2.0f;
  world.frame();
  const Vec3 point{1, 2, 10};
  const Vec3 screen = camera.worldToScreenPoint(point);
  const Vec2 local = GU::WorldToCanvasPosition(canvas, canvas.rectTransform(), camera, point);
  // The middle of the screen is pixel (200, 400), which is the canvas's origin. Dividing by the
  // scale factor of 2 turns pixels into canvas units.
  expectNear(local, {(screen.x - 200) / 2, (screen.y - 400) / 2}, "pixels from the centre over the scale", 1e-3f);

  canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  canvas.worldCamera = camera;
  world.frame();
  const Vec2 straightAhead = GU::WorldToCanvasPosition(canvas, canvas.rectTransform(), camera, {0, 0, 10});
  expectNear(straightAhead, {0, 0}, "the view's centre is the canvas's centre", 1e-3f);
  // For a point behind the camera only finite numbers are required, not a meaningful place.
  // Callers that care must check for themselves that the point lies in front.
  const Vec2 behind = GU::WorldToCanvasPosition(canvas, canvas.rectTransform(), camera, {0, 0, -10});
  EXPECT_TRUE(std::isfinite(behind.x) && std::isfinite(behind.y));
}

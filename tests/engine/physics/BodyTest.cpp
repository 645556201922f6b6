// Rigid bodies: movement by velocity and gravity, and push-out of solid colliders.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/ShapeContact.h"

namespace physics_test {
namespace {

// Each test builds its own PhysicsScene, places bodies and colliders, runs a number of steps and
// reads back positions, velocities and overlap queries. Ten steps at speed 1 come to 0.2 units, so
// a step lasts 0.02 seconds, and the other expected numbers build on that. This helper puts both
// world shapes straight to the contact code, so push-out is judged by geometry and not by what the
// body reports. TransformWalker covers objects moved by code between steps, and reads the scene's
// step counter to tell when a step has run.
bool overlapping(const Collider& a, const Collider& b) {
  return contact::between(a.worldShape(), b.worldShape()).overlapping;
}

// Moves its object by its transform every frame and zeroes its body's velocity, as the
// ghost does. Before each move it notes whether the physics step just run left its
// collider in the wall.
class TransformWalker final : public Component {
  ENGINE_COMPONENT(TransformWalker, Component)

public:
  Vec3 perSecond{0.0f};
  // onFrame reads through this and the wall without a null test, so both have to be set before the
  // first frame.
  const StepCounter* counter = nullptr;
  const Collider* wall = nullptr;
  int checkedSteps = 0;
  int stepsEndingInTheWall = 0;

  void onFrame() override {
    // A frame without a new step is skipped: the walker's own last move, not yet pushed out, would
    // otherwise count as a step ending in the wall. If one frame runs several steps, only the
    // state after the last is looked at.
    if (counter->steps != checkedSteps) {
      checkedSteps = counter->steps;
      if (overlapping(*getComponent<Collider>(), *wall)) ++stepsEndingInTheWall;
    }
    // With no velocity left, the translate below is all that drives the body, so the push-out has
    // to work from the position alone.
    getComponent<RigidBody>()->velocity = Vec3(0.0f);
    transform().translate(perSecond * world().time().deltaTime(), Space::World);
  }
};

TEST(RigidBody, MovesByItsVelocityEachStepAndGravityIsOffUnlessAsked) {
  PhysicsScene s;
  RigidBody& mover = s.body("Mover", {0, 0, 0});
  mover.velocity = {1, 0, 0};
  RigidBody& resting = s.body("Resting", {0, 5, 0});
  RigidBody& falling = s.body("Falling", {0, 10, 0});
  falling.useGravity = true;
  RigidBody& kinematic = s.body("Kinematic", {0, 15, 0});
  kinematic.isKinematic = true;
  kinematic.useGravity = true;
  // Gravity and a velocity are both set, so the check on its position would show either one being
  // applied.
  kinematic.velocity = {1, 0, 0};

  s.steps(10);
  EXPECT_NEAR(mover.transform().position().x, 0.2f, 1e-5f);
  EXPECT_EQ(resting.transform().position(), Vec3(0, 5, 0)) << "gravity is off by default";
  EXPECT_NEAR(falling.velocity.y, -9.81f * 0.2f, 1e-4f);
  // Velocity first, then the move: 0.02^2 * 9.81 * (1 + 2 + ... + 10).
  EXPECT_NEAR(falling.transform().position().y, 10.0f - 0.0004f * 9.81f * 55.0f, 1e-4f);
  EXPECT_EQ(kinematic.transform().position(), Vec3(0, 15, 0)) << "a kinematic body is moved by code only";

  EXPECT_EQ(s.physics.gravity(), Vec3(0.0f, -9.81f, 0.0f));
  s.physics.setGravity({0, 0, 2});
  const Vec3 v = falling.velocity;
  s.steps(1);
  // The fall gathered so far is kept, and the new gravity adds 2 * 0.02 = 0.04 along z.
  EXPECT_NEAR(glm::distance(falling.velocity, v + Vec3(0, 0, 0.04f)), 0.0f, 1e-5f);
}

TEST(RigidBody, CollidersOnChildrenMoveWithTheBody) {
  PhysicsScene s;
  SceneObject& root = s.object("Root");
  auto& body = root.addComponent<RigidBody>();
  body.velocity = {0, 0, 5};
  SceneObject& part = s.object("Part", {0, 0, 0});
  part.transform().setParent(&root.transform(), true);
  part.transform().setLocalPosition({2, 0, 0});
  part.addComponent<SphereCollider>();
  s.steps(10);
  // The root moved 10 * 0.02 * 5 = 1 along z, which puts the part at (2, 0, 1). The query after
  // this one makes sure nothing was left at the old place.
  EXPECT_EQ(names(s.physics.overlapSphere({2, 0, 1}, 0.1f)), "Part");
  EXPECT_EQ(s.physics.overlapSphere({2, 0, 0}, 0.1f).size(), 0U);
}

TEST(RigidBody, CollidersFollowBodiesAddedRemovedAndReparentedLater) {
  PhysicsScene s;
  RigidBody& ball = s.body("Ball", {0, 0, 0});
  BoxCollider& crate = s.box("Crate", {0.8f, 0, 0});  // overlaps the ball
  s.settle();
  EXPECT_NE(ball.transform().position(), Vec3(0.0f)) << "a crate of no body pushes the ball";

  // Made part of the ball, the crate no longer pushes it: a body is not pushed by its own colliders.
  crate.transform().setParent(&ball.transform(), true);
  const Vec3 before = ball.transform().position();
  // This puts the crate deeper into the ball than before, so any push between the two would show
  // in the exact comparison below.
  crate.transform().setLocalPosition({0.5f, 0, 0});
  s.steps(3);
  EXPECT_EQ(ball.transform().position(), before);
  ball.velocity = {0, 0, 1};
  s.steps(5);
  EXPECT_EQ(names(s.physics.overlapSphere(crate.transform().position(), 0.1f)), "Ball,Crate");

  // A body added to a resting collider's object takes it along.
  BoxCollider& cart = s.box("Cart", {10, 0, 0});
  // Settling comes first so that the body is added to a collider already at rest, not to a new
  // one.
  s.settle();
  RigidBody& wheels = cart.object().addComponent<RigidBody>();
  wheels.velocity = {0, 1, 0};
  s.steps(10);
  EXPECT_EQ(names(s.physics.overlapSphere({10, 0.2f, 0}, 0.01f)), "Cart");
  EXPECT_EQ(cart.attachedRigidBody(), &wheels);

  // Without its body, it stays where it is and pushes again.
  s.world.destroy(wheels);
  s.steps(2);
  const Vec3 parked = cart.transform().position();
  // The visitor starts 0.8 from the cart's centre, where the two half-widths of 0.5 need 1.0. The
  // last check therefore expects just under one unit.
  RigidBody& visitor = s.body("Visitor", parked + Vec3(0.8f, 0, 0));
  s.steps(2);
  EXPECT_EQ(cart.transform().position(), parked);
  EXPECT_EQ(cart.attachedRigidBody(), nullptr);
  EXPECT_GT(visitor.transform().position().x, parked.x + 0.99f) << "pushed out by the cart";
}

TEST(RigidBody, ABodyDrivenIntoAWallByItsTransformEndsOutsideIt) {
  struct Case {
    const char* what;
    Vec3 wallEuler;
    bool capsule;
  };
  const Case cases[] = {
      {"ball, straight wall", Vec3(0.0f), false},
      {"capsule, straight wall", Vec3(0.0f), true},
      {"ball, wall turned 30 degrees", {0, 30, 0}, false},
      {"capsule, wall turned 30 degrees", {0, 30, 0}, true},
  };
  for (const auto& c : cases) {
    PhysicsScene s;
    SceneObject& wallObject = s.object("Wall", {3, 0, 0}, c.wallEuler);
    auto& wall = wallObject.addComponent<BoxCollider>();
    wall.size = {1, 4, 6};
    // The ghost alone is on layer 6, so the query at the end can leave it out and would find only
    // the wall.
    SceneObject& ghost = s.object("Ghost", {0, 0, 0}, Vec3(0.0f), Vec3(1.0f), 6);
    Collider* shape = nullptr;
    if (c.capsule) shape = &ghost.addComponent<CapsuleCollider>();
    else shape = &ghost.addComponent<SphereCollider>();
    ghost.addComponent<RigidBody>();
    auto& walker = ghost.addComponent<TransformWalker>();
    walker.perSecond = {2, 0, 0};
    walker.counter = &s.counter;
    walker.wall = &wall;

    s.steps(150);  // three seconds of walking: it would be at x = 6 without the wall
    const float x = ghost.transform().position().x;
    // The wall's centre is at x = 3 and the straight one's near face at 2.5, so a body of radius
    // 0.5 stops near x = 2. A turned wall also lets it slide along the face, hence the wide
    // bounds.
    EXPECT_LT(x, 3.0f) << c.what << ": stopped on the near side";
    EXPECT_GT(x, 1.5f) << c.what << ": it did reach the wall";
    EXPECT_EQ(walker.stepsEndingInTheWall, 0) << c.what << ": every step leaves it outside";
    // The walker moves after the step, so a frame can end with the ghost back in the wall.
    // Switched off, it lets one last step push the ghost out with no move following.
    walker.setEnabled(false);
    s.steps(1);
    EXPECT_FALSE(overlapping(*shape, wall)) << c.what;
    EXPECT_EQ(s.physics.overlapSphere(ghost.transform().position(), 0.5f, LayerMask::all().without(6)).size(), 0U)
        << c.what;
  }
}

TEST(RigidBody, PushOutTakesTheShortestWayAndDropsTheVelocityIntoTheWall) {
  PhysicsScene s;
  BoxCollider& floor = s.box("Floor", {0, -1, 0}, {20, 2, 20});
  RigidBody& ball = s.body("Ball", {0, 0.3f, 0});  // 0.2 into the floor
  ball.velocity = {1, -3, 0};
  // The step first carries the ball 3 * 0.02 = 0.06 further down, to y = 0.24, then lifts it by
  // 0.26 until it rests on the floor's top at y = 0.
  s.steps(1);
  const Vec3 p = ball.transform().position();
  EXPECT_NEAR(p.y, 0.5f, 1e-3f) << "straight up out of the floor";
  EXPECT_NEAR(p.x, 0.02f, 1e-5f) << "the sideways move is kept";
  EXPECT_EQ(ball.velocity.y, 0.0f);
  EXPECT_EQ(ball.velocity.x, 1.0f);
  EXPECT_FALSE(overlapping(*ball.getComponent<Collider>(), floor));
}

TEST(RigidBody, IsPushedByStaticAndKinematicSolidsOnly) {
  struct Case {
    const char* what;
    bool trigger;
    bool otherHasBody;
    bool otherKinematic;
    bool pushed;
  };
  const Case cases[] = {
      {"a collider without a body", false, false, false, true},
      {"a kinematic body's collider", false, true, true, true},
      {"a trigger", true, false, false, false},
      {"another body that is not kinematic", false, true, false, false},
  };
  for (const auto& c : cases) {
    PhysicsScene s;
    BoxCollider& block = s.box("Block", {0, 0, 0}, Vec3(2.0f));
    block.isTrigger = c.trigger;
    // The flag is set before any step runs, so the block is never stepped with the wrong kind of
    // body.
    if (c.otherHasBody) block.object().addComponent<RigidBody>().isKinematic = c.otherKinematic;
    RigidBody& ball = s.body("Ball", {1.2f, 0, 0});
    s.steps(1);
    // The block's face is at x = 1, so the ball at 1.2 is 0.3 deep and a push ends at 1.5. Without
    // a push x must stay exactly 1.2.
    const float x = ball.transform().position().x;
    if (c.pushed) EXPECT_NEAR(x, 1.5f, 1e-3f) << c.what;
    else EXPECT_EQ(x, 1.2f) << c.what;
    EXPECT_EQ(block.transform().position(), Vec3(0.0f)) << c.what << ": the other stays";
  }
}

TEST(RigidBody, InACornerItIsPushedOutOfBothWalls) {
  PhysicsScene s;
  BoxCollider& east = s.box("East", {2, 0, 0}, {2, 4, 8});
  BoxCollider& north = s.box("North", {0, 0, 2}, {8, 4, 2});
  // Both near faces are at 1, so the ball is 0.3 into the east wall and 0.2 into the north one.
  // Leaving one wall does not free it from the other; both pushes have to land in the same step.
  RigidBody& ball = s.body("Ball", {0.8f, 0, 0.7f});
  s.steps(1);
  const Collider& shape = *ball.getComponent<Collider>();
  EXPECT_FALSE(overlapping(shape, east));
  EXPECT_FALSE(overlapping(shape, north));
  EXPECT_NEAR(ball.transform().position().x, 0.5f, 1e-3f);
  EXPECT_NEAR(ball.transform().position().z, 0.5f, 1e-3f);
}

TEST(RigidBody, ANonFiniteVelocityIsReportedAndZeroed) {
  PhysicsScene s;
  LogCapture log;
  RigidBody& ball = s.body("Ball", {0, 0, 0});
  ball.velocity = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
  // Two steps but one message: the first step zeroes the velocity, so the second finds nothing to
  // report. The position check shows that the bad number never reached the transform.
  s.steps(2);
  EXPECT_EQ(log.count(LogLevel::Error, "velocity is not a finite number"), 1U);
  EXPECT_EQ(ball.velocity, Vec3(0.0f));
  EXPECT_EQ(ball.transform().position(), Vec3(0.0f));
}

}  // namespace
}  // namespace physics_test

// Which colliders queries see: layers, triggers, enabled state, in which order, and
// where colliders are after they move.
#include <gtest/gtest.h>

#include <limits>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

TEST(LayerMask, IsASetOfLayers) {
  // Layer n is bit n: layer 6 gives 64, and adding layer 0 gives 64 + 1 = 65.
  constexpr LayerMask ghost = LayerMask::of(6);
  EXPECT_EQ(ghost.bits, 64U);
  EXPECT_TRUE(ghost.contains(6));
  EXPECT_FALSE(ghost.contains(5));
  EXPECT_EQ((ghost | LayerMask::of(0)).bits, 65U);
  EXPECT_EQ((ghost & LayerMask::of(0)), LayerMask::none());
  EXPECT_EQ(ghost.with(7).without(6), LayerMask::of(7));
  EXPECT_TRUE(LayerMask::none().isEmpty());
  EXPECT_TRUE(LayerMask::all().contains(31));
  // 38 is 32 + 6, so its low five bits give layer 6 and the index wraps round instead of shifting
  // past the 32 bits.
  EXPECT_EQ(LayerMask::of(38), LayerMask::of(6)) << "layers are taken by their low bits, as objects take them";
}

// Plays the loader's part during a read: it keeps each reported problem as one line of place and
// message, so a test can tell a refusal that was reported from a silent one. It resolves no object
// references, which a mask does not hold.
class Problems final : public DataReader {
public:
  std::vector<std::string> seen;
  EngineObject* resolve(const Json&, const TypeInfo*, const std::string&) override { return nullptr; }
  void problem(const std::string& where, const std::string& what) override { seen.push_back(where + ": " + what); }
};

// Each layer in a list sets its bit, so [0, 8] reads as 1 + 256 = 257, and an empty list is a
// valid empty mask. Layer 32 is refused here, although LayerMask::of would wrap it to 0; negative
// numbers, fractions and strings are refused too.
TEST(LayerMask, ReadsFromDesignerDataAsANumberOrAListOfLayers) {
  struct Case {
    const char* json;
    bool ok;
    std::uint32_t bits;
  };
  const Case cases[] = {
      {"64", true, 64U},  {"[6]", true, 64U},   {"[0, 8]", true, 257U}, {"4294967295", true, 0xFFFFFFFFU},
      {"[]", true, 0U},   {"[32]", false, 7U},  {"-1", false, 7U},      {"\"six\"", false, 7U},
      {"1.5", false, 7U},
  };
  for (const auto& c : cases) {
    // Starting from 7, a value none of the good cases gives, shows whether a refused read left the
    // mask untouched or cleared it.
    LayerMask mask{7U};
    Problems problems;
    const bool ok = FieldTraits<LayerMask>::read(mask, Json::parse(c.json), problems, "/targetMask");
    EXPECT_EQ(ok, c.ok) << c.json;
    EXPECT_EQ(mask.bits, c.bits) << c.json << (c.ok ? "" : ": a bad value leaves the mask as it was");
    EXPECT_EQ(problems.seen.empty(), c.ok) << c.json;
  }
  // Starts as a string so that the check shows write replacing the whole value, with a number even
  // for a single layer.
  Json written = "replaced";
  FieldTraits<LayerMask>::write(LayerMask::of(6), written);
  EXPECT_EQ(written, Json(64));
}

// The three balls overlap along z at 0, 0.5 and 1, so the probe at 0.5 touches them all and the
// mask alone decides the answer. The ray from z = -5 meets them in the order Floor, Ghost, Wall,
// so leaving out a layer moves the first hit to the next one allowed.
TEST(Queries, TakeOnlyTheLayersOfTheMask) {
  PhysicsScene s;
  s.sphere("Floor", {0, 0, 0}, 0.5f, 0);
  s.sphere("Ghost", {0, 0, 0.5f}, 0.5f, 6);
  s.sphere("Wall", {0, 0, 1}, 0.5f, 8);
  struct Case {
    LayerMask mask;
    const char* overlapping;
    const char* firstOnRay;
  };
  const Case cases[] = {
      {LayerMask::all(), "Floor,Ghost,Wall", "Floor"},
      {LayerMask::of(6), "Ghost", "Ghost"},
      {LayerMask::of(0) | LayerMask::of(8), "Floor,Wall", "Floor"},
      {LayerMask::of(8), "Wall", "Wall"},
      {LayerMask::none(), "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(names(s.physics.overlapSphere({0, 0, 0.5f}, 1.0f, c.mask)), c.overlapping) << c.mask.bits;
    RaycastHit hit;
    const bool hits = s.physics.raycast({0, 0, -5}, {0, 0, 1}, hit, 20.0f, c.mask);
    EXPECT_EQ(hits ? hit.collider->object().name() : "", c.firstOnRay) << c.mask.bits;
  }
}

// Zone fills z 2 to 4 and Wall 5 to 7. The ray reaches Zone first, and the probe, from 3.5 to 5.5,
// touches both, so each answer changes with the trigger setting alone.
TEST(Queries, LeaveTriggersOutUnlessAsked) {
  PhysicsScene s;
  s.box("Zone", {0, 0, 3}, Vec3(2.0f)).isTrigger = true;
  s.box("Wall", {0, 0, 6}, Vec3(2.0f));
  RaycastHit hit;
  ASSERT_TRUE(s.physics.raycast(Vec3(0.0f), {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->object().name(), "Wall");
  ASSERT_TRUE(s.physics.raycast(Vec3(0.0f), {0, 0, 1}, hit, Physics::kUnlimited, LayerMask::all(), QueryTriggers::Include));
  EXPECT_EQ(hit.collider->object().name(), "Zone");
  EXPECT_EQ(names(s.physics.overlapSphere({0, 0, 4.5f}, 1.0f)), "Wall");
  EXPECT_EQ(names(s.physics.overlapSphere({0, 0, 4.5f}, 1.0f, LayerMask::all(), QueryTriggers::Include)), "Zone,Wall");
}

TEST(Queries, SeeOnlyEnabledCollidersOnActiveObjectsThatAreNotBeingDestroyed) {
  struct Case {
    const char* what;
    std::function<void(PhysicsScene&, Collider&)> change;
  };
  const Case cases[] = {
      {"collider disabled", [](PhysicsScene&, Collider& c) { c.setEnabled(false); }},
      {"object deactivated", [](PhysicsScene&, Collider& c) { c.object().setActive(false); }},
      {"parent deactivated",
       [](PhysicsScene& s, Collider& c) {
         SceneObject& parent = s.object("Parent");
         c.transform().setParent(&parent.transform(), true);
         parent.setActive(false);
       }},
      {"object destroyed (seen gone within the frame)", [](PhysicsScene& s, Collider& c) { s.world.destroy(c.object()); }},
      {"collider destroyed (seen gone within the frame)", [](PhysicsScene& s, Collider& c) { s.world.destroy(c); }},
  };
  for (const auto& c : cases) {
    // Both runs are needed because colliders at rest are kept in a tree apart from the moving
    // ones, and a removal has to take effect in either place.
    for (const bool resting : {false, true}) {
      PhysicsScene s;
      BoxCollider& wall = s.box("Wall", {0, 0, 3}, Vec3(2.0f));
      if (resting) s.settle();
      c.change(s, wall);
      EXPECT_FALSE(s.physics.raycast(Vec3(0.0f), {0, 0, 1})) << c.what << (resting ? " (at rest)" : "");
      EXPECT_TRUE(s.physics.overlapSphere({0, 0, 3}, 1.0f).empty()) << c.what;
      s.world.frame();
      EXPECT_FALSE(s.physics.raycast(Vec3(0.0f), {0, 0, 1})) << c.what << ", a frame later";
    }
  }
  PhysicsScene s;
  BoxCollider& wall = s.box("Wall", {0, 0, 3}, Vec3(2.0f));
  s.settle();
  wall.setEnabled(false);
  wall.setEnabled(true);
  EXPECT_TRUE(s.physics.raycast(Vec3(0.0f), {0, 0, 1})) << "enabled again";
}

TEST(Queries, GiveOverlapsInTheOrderCollidersFirstTookPartWhereverTheyAre) {
  PhysicsScene s;
  std::vector<Collider*> made;
  for (const char* name : {"A", "B", "C", "D", "E"}) made.push_back(&s.sphere(name, Vec3(0.0f), 0.5f));
  EXPECT_EQ(names(s.physics.overlapSphere(Vec3(0.0f), 1.0f)), "A,B,C,D,E");
  // Shuffle them about, let them rest (into the tree), toggle some: the order stays.
  const Vec3 spots[] = {{0.4f, 0, 0}, {-0.4f, 0, 0}, {0, 0.4f, 0}, {0, 0, -0.4f}, {0.2f, 0.2f, 0}};
  // 3 and 5 share no factor, so i * 3 % 5 gives 0, 3, 1, 4, 2: each ball gets a spot of its own,
  // in an order unlike that of creation.
  for (std::size_t i = 0; i < made.size(); ++i) made[i]->transform().setPosition(spots[(i * 3) % 5]);
  EXPECT_EQ(names(s.physics.overlapSphere(Vec3(0.0f), 1.0f)), "A,B,C,D,E");
  s.settle();
  made[1]->setEnabled(false);
  made[3]->object().setActive(false);
  EXPECT_EQ(names(s.physics.overlapSphere(Vec3(0.0f), 1.0f)), "A,C,E");
  // D comes back before B, so a set that put returning colliders at its end would answer
  // A,C,E,D,B.
  made[3]->object().setActive(true);
  made[1]->setEnabled(true);
  EXPECT_EQ(names(s.physics.overlapSphere(Vec3(0.0f), 1.0f)), "A,B,C,D,E");
  s.settle();
  EXPECT_EQ(names(s.physics.overlapSphere(Vec3(0.0f), 1.0f)), "A,B,C,D,E");
}

TEST(Queries, SeeCollidersWhereTheyAreAfterTheyMove) {
  struct Case {
    const char* what;
    bool restFirst;
    std::function<void(PhysicsScene&)> afterMove;  // what has to happen before the move is seen
  };
  const Case cases[] = {
      {"a new collider moved right away", false, [](PhysicsScene&) {}},
      {"a resting collider, after the next physics step", true, [](PhysicsScene& s) { s.steps(1); }},
      {"a resting collider, in the next frame", true, [](PhysicsScene& s) { s.world.frame(); }},
      {"a resting collider, at once after syncTransforms", true, [](PhysicsScene& s) { s.physics.syncTransforms(); }},
  };
  for (const auto& c : cases) {
    PhysicsScene s;
    BoxCollider& crate = s.box("Crate", {0, 0, 0});
    // Makes the physics work out the crate's place before the move, so a stale position would show
    // up in the checks below.
    s.physics.overlapSphere(Vec3(0.0f), 0.1f);  // seen once where it was made
    if (c.restFirst) s.settle();
    crate.transform().setPosition({10, 0, 0});
    c.afterMove(s);
    EXPECT_EQ(names(s.physics.overlapSphere({10, 0, 0}, 0.1f)), "Crate") << c.what;
    EXPECT_EQ(names(s.physics.overlapSphere(Vec3(0.0f), 0.1f)), "") << c.what;
    // Once it has moved, it is seen at every move, even within a frame.
    crate.transform().setPosition({20, 0, 0});
    EXPECT_EQ(names(s.physics.overlapSphere({20, 0, 0}, 0.1f)), "Crate") << c.what;
  }
}

TEST(Queries, SeeChangesOfFieldsLayersParentsAndScale) {
  // Each probe lies where the unchanged crate does not reach, or asks for a layer it was not on.
  // Size 6 along x reaches 3, past the probe at 2.8; a z scale of 10 reaches 5, past 4.8.
  const ColliderChange cases[] = {
      {"size grown", [](PhysicsScene&, BoxCollider& b) { b.size = {6, 1, 1}; }, {2.8f, 0, 0}, LayerMask::all()},
      {"centre moved", [](PhysicsScene&, BoxCollider& b) { b.center = {0, 4, 0}; }, {0, 4, 0}, LayerMask::all()},
      {"object scaled", [](PhysicsScene&, BoxCollider& b) { b.transform().setLocalScale({1, 1, 10}); }, {0, 0, 4.8f},
       LayerMask::all()},
      {"layer changed", [](PhysicsScene&, BoxCollider& b) { b.object().setLayer(9); }, Vec3(0.0f), LayerMask::of(9)},
      {"parent moved",
       [](PhysicsScene& s, BoxCollider& b) {
         SceneObject& parent = s.object("Parent");
         b.transform().setParent(&parent.transform(), true);
         // Lets the physics take in the new parent first, so that the parent's move is what the
         // later frame has to bring across.
         s.physics.syncTransforms();
         parent.transform().setPosition({0, 0, -7});
       },
       {0, 0, -7}, LayerMask::all()},
  };
  for (const auto& c : cases) {
    PhysicsScene s;
    BoxCollider& crate = s.box("Crate", Vec3(0.0f));
    s.settle();
    c.change(s, crate);
    s.world.frame();
    EXPECT_EQ(names(s.physics.overlapSphere(c.probe, 0.1f, c.mask)), "Crate") << c.what;
  }
}

TEST(Queries, RefuseBadArgumentsWithOneErrorLine) {
  PhysicsScene s;
  s.box("Crate", {0, 0, 3});
  LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(s.physics.overlapSphere({0, 0, 3}, -1.0f).empty());
  EXPECT_TRUE(s.physics.overlapSphere({nan, 0, 3}, 1.0f).empty());
  EXPECT_FALSE(s.physics.raycast(Vec3(0.0f), Vec3(0.0f)));
  EXPECT_FALSE(s.physics.raycast(Vec3(0.0f), {0, nan, 1}));
  EXPECT_FALSE(s.physics.raycast(Vec3(0.0f), {0, 0, 1}, -2.0f));
  EXPECT_FALSE(s.physics.raycast(Vec3(0.0f), {0, 0, 1}, nan));
  EXPECT_EQ(log.count(LogLevel::Error), 6U);
  EXPECT_TRUE(s.physics.raycast(Vec3(0.0f), {0, 0, 1})) << "good arguments still work";
  EXPECT_EQ(s.physics.overlapSphere({0, 0, 3}, 0.0f).size(), 1U) << "a radius of 0 is a point";
}

TEST(Queries, ABrokenColliderIsReportedOnceAndLeftOutUntilFixed) {
  PhysicsScene s;
  LogCapture log;
  BoxCollider& good = s.box("Good", {0, 0, 3});
  BoxCollider& broken = s.box("Broken", {0, 0, 5});
  broken.transform().setLocalScale({1, std::numeric_limits<float>::infinity(), 1});
  // Three steps give the bad scale three chances to be reported, while the count below allows one
  // line.
  s.steps(3);
  RaycastHit hit;
  ASSERT_TRUE(s.physics.raycast(Vec3(0.0f), {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider, &good);
  EXPECT_EQ(log.count(LogLevel::Error, "not a finite number"), 1U);
  good.setEnabled(false);
  // Broken stands at z = 5 in the ray's path, so a miss here means it is really left out and was
  // not just hidden behind Good.
  EXPECT_FALSE(s.physics.raycast(Vec3(0.0f), {0, 0, 1}));
  broken.transform().setLocalScale(Vec3(1.0f));
  EXPECT_TRUE(s.physics.raycast(Vec3(0.0f), {0, 0, 1})) << "fixed: it takes part again";

  BoxCollider& inside = s.box("InsideOut", {0, 0, 8});
  // -2 is read as a width of 2, so the box reaches 1 to each side and the probe at 0.9 lies
  // inside.
  inside.size = {-2, 1, 1};
  s.world.frame();
  EXPECT_EQ(log.count(LogLevel::Error, "negative"), 1U);
  EXPECT_EQ(names(s.physics.overlapSphere({0.9f, 0, 8}, 0.05f)), "InsideOut") << "its absolute size is used";
  CapsuleCollider& odd = s.object("Odd", {0, 0, 12}).addComponent<CapsuleCollider>();
  // An axis outside 0 to 2 falls back to y. The probe 0.9 up is beyond the radius of 0.5 that a
  // capsule lying along x or z would offer there.
  odd.axis = 7;
  s.world.frame();
  EXPECT_EQ(log.count(LogLevel::Error, "axis 7"), 1U);
  EXPECT_EQ(names(s.physics.overlapSphere({0, 0.9f, 12}, 0.05f)), "Odd") << "along y";
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST(Clones, KeepEveryColliderAndBodyFieldAndTakePartWhereTheyArePlaced) {
  PhysicsScene s;
  SceneObject& original = s.world.createTemplate("Reaper");
  auto& box = original.addComponent<BoxCollider>();
  box.size = {1, 2, 3};
  box.center = {0, 1, 0};
  box.isTrigger = true;
  original.addComponent<SphereCollider>().radius = 0.25f;
  auto& capsule = original.addComponent<CapsuleCollider>();
  capsule.radius = 0.3f;
  capsule.height = 1.5f;
  capsule.axis = 2;
  auto& controller = original.addComponent<CharacterController>();
  controller.radius = 0.2f;
  controller.height = 1.2f;
  auto& body = original.addComponent<RigidBody>();
  body.velocity = {1, 2, 3};
  body.isKinematic = true;
  body.useGravity = true;
  // This query reaches 10 units and includes triggers, so the template's colliders would be found
  // if they took part.
  EXPECT_TRUE(s.physics.overlapSphere(Vec3(0.0f), 10.0f, LayerMask::all(), QueryTriggers::Include).empty())
      << "templates never take part";

  SceneObject& clone = s.world.instantiate(original, {5, 0, 0}, identityRotation());
  const auto& b = *clone.getComponent<BoxCollider>();
  EXPECT_EQ(b.size, Vec3(1, 2, 3));
  EXPECT_EQ(b.center, Vec3(0, 1, 0));
  EXPECT_TRUE(b.isTrigger);
  EXPECT_EQ(clone.getComponent<SphereCollider>()->radius, 0.25f);
  const auto& c = *clone.getComponent<CapsuleCollider>();
  EXPECT_EQ(c.radius, 0.3f);
  EXPECT_EQ(c.height, 1.5f);
  EXPECT_EQ(c.axis, 2);
  EXPECT_EQ(clone.getComponent<CharacterController>()->radius, 0.2f);
  EXPECT_EQ(clone.getComponent<CharacterController>()->height, 1.2f);
  const auto& rb = *clone.getComponent<RigidBody>();
  EXPECT_EQ(rb.velocity, Vec3(1, 2, 3));
  EXPECT_TRUE(rb.isKinematic);
  EXPECT_TRUE(rb.useGravity);
  // The clone's box: 2 high around a centre 1 up, at the clone's place.
  EXPECT_EQ(s.physics.overlapSphere({5, 1.9f, 0}, 0.05f, LayerMask::all(), QueryTriggers::Include).size(), 1U);
  // The box spans y 0 to 2. The capsule lies along z and the controller reaches only 0.6 up, so
  // the hit at 1.9 is the box alone, and 2.1 with radius 0.05 is clear of it.
  EXPECT_EQ(s.physics.overlapSphere({5, 2.1f, 0}, 0.05f, LayerMask::all(), QueryTriggers::Include).size(), 0U);
  // Box, sphere, capsule and controller of the clone make 4; the body is no collider and the
  // template adds none.
  EXPECT_EQ(s.physics.colliderCount(), 4U);
}

}  // namespace
}  // namespace physics_test

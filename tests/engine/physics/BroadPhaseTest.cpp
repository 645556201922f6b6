// The broad phase must never change an answer: queries among many colliders, some at rest
// in the tree, some moving, agree with testing every collider one by one.
#include <gtest/gtest.h>

#include <random>

#include "PhysicsScene.h"
#include "engine/physics/ShapeContact.h"
#include "engine/physics/ShapeRaycast.h"

namespace physics_test {
namespace {

// Scatters boxes, spheres and capsules at random and asks each question twice: once through
// Physics, and once by running the plain shape tests on every collider in the list. A collider
// wrongly passed over by the broad phase shows up as a difference. The test repeats the comparison
// as colliders are new, at rest, moving and partly destroyed. The list does not own its colliders,
// so destroyed ones must be taken out before the next comparison.
struct Field {
  PhysicsScene s;
  std::vector<Collider*> all;  // in creation order, which is the order of results
  // Placement and queries draw from this one seeded sequence, so an extra draw anywhere changes
  // every shape, place and query after it.
  std::mt19937 rng{12345};

  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  Vec3 point(float extent) { return {uniform(-extent, extent), uniform(-2, 2), uniform(-extent, extent)}; }

  void place(Collider& c) {
    c.transform().setPosition(point(30));
    c.transform().setEulerAngles({uniform(0, 360), uniform(0, 360), uniform(0, 360)});
  }
  void make(int count) {
    for (int i = 0; i < count; ++i) {
      SceneObject& o = s.object("C" + std::to_string(i), Vec3(0.0f), Vec3(0.0f), Vec3(1.0f), i % 4);
      Collider* c = nullptr;
      switch (i % 3) {
        case 0: {
          auto& b = o.addComponent<BoxCollider>();
          b.size = {uniform(0.2f, 4), uniform(0.2f, 4), uniform(0.2f, 4)};
          c = &b;
          break;
        }
        case 1: c = &o.addComponent<SphereCollider>(); break;
        default: {
          auto& k = o.addComponent<CapsuleCollider>();
          k.height = uniform(1, 5);
          // In this branch i % 3 is always 2, so the remainder by 5 is taken first: i = 2, 5 and
          // 11 give the axes 2, 0 and 1.
          k.axis = i % 5 % 3;
          c = &k;
        }
      }
      if (i % 17 == 0) o.addComponent<RigidBody>().isKinematic = true;
      place(*c);
      all.push_back(c);
    }
  }

  std::string bruteOverlap(const Vec3& c, float r, LayerMask mask) const {
    std::vector<Collider*> found;
    for (Collider* k : all)
      if (mask.contains(k->layer()) && contact::withSphere(k->worldShape(), c, r)) found.push_back(k);
    return names(found);
  }
  // Distance to the first hit, or -1.
  float bruteRay(const Vec3& o, const Vec3& direction, float maxDistance, LayerMask mask) const {
    // Normalizing a unit vector again can change its last bits, and the distances are compared for
    // equality.
    const Vec3 d = glm::normalize(direction);  // as the query does
    float best = -1.0f;
    for (Collider* k : all) {
      float t = 0.0f;
      Vec3 n;
      if (mask.contains(k->layer()) && ray::hitShape(k->worldShape(), o, d, maxDistance, t, n) && (best < 0 || t < best))
        best = t;
    }
    return best;
  }

  void compare(const char* when) {
    for (int q = 0; q < 200; ++q) {
      const Vec3 c = point(32);
      const float r = uniform(0.1f, 6);
      // Every fifth query asks for one layer: q = 0, 5, 10 and 15 pick layers 0, 1, 2 and 3, the
      // ones make() hands out.
      const LayerMask mask = q % 5 == 0 ? LayerMask::of(q % 4) : LayerMask::all();
      ASSERT_EQ(names(s.physics.overlapSphere(c, r, mask)), bruteOverlap(c, r, mask)) << when << ", query " << q;
      const Vec3 d = glm::normalize(Vec3(uniform(-1, 1), uniform(-0.2f, 0.2f), uniform(-1, 1)));
      const float length = q % 2 == 0 ? Physics::kUnlimited : uniform(1, 40);
      RaycastHit hit;
      const bool hits = s.physics.raycast(c, d, hit, length, mask);
      const float expected = bruteRay(c, d, length, mask);
      ASSERT_EQ(hits, expected >= 0.0f) << when << ", ray " << q << " from " << c.x << "," << c.y << "," << c.z
                                        << " length " << length << " expected " << expected;
      if (hits) {
        // No tolerance here: the broad phase may choose which colliders get tested, but must not
        // alter the distance found.
        ASSERT_EQ(hit.distance, expected) << when << ", ray " << q;
      }
    }
  }
};

TEST(BroadPhase, AgreesWithTestingEveryColliderWhileCollidersRestAndMove) {
  Field f;
  f.make(400);
  // No frame has run yet, so the queries must already see colliders that were only just made.
  f.compare("all new");
  f.s.settle();
  ASSERT_GT(f.s.physics.colliderCount(), 0U);
  f.compare("at rest");
  // Move a third of them: some once (then they rest again), some every frame.
  for (std::size_t i = 0; i < f.all.size(); i += 3) f.place(*f.all[i]);
  f.s.world.frame();
  f.compare("after a move");
  for (int frame = 0; frame < 40; ++frame) {
    // Steps of 7 take in all three shapes, since 7 and 3 share no factor. Over 40 frames each one
    // drifts 2 units along x.
    for (std::size_t i = 1; i < f.all.size(); i += 7) f.all[i]->transform().translate({0.05f, 0, 0.02f}, Space::World);
    f.s.world.frame();
  }
  f.compare("while some keep moving");
  std::vector<Collider*> kept;
  for (std::size_t i = 0; i < f.all.size(); ++i) {
    if (i % 11 == 2) f.s.world.destroy(f.all[i]->object());
    else kept.push_back(f.all[i]);
  }
  f.all = kept;
  f.s.world.frame();
  f.compare("after some were destroyed");
}

}  // namespace
}  // namespace physics_test

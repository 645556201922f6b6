/*
 * Checks what instantiating an object hierarchy copies and what it runs. One test wires references
 * inside and outside a template and follows each into the clone; another records component
 * callbacks to see when they fire; the last looks at placement under a parent. Templates stay out
 * of the scene and run nothing, while their clones are ordinary scene objects.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/math/Rotation.h"
#include "support/Recorder.h"

namespace engine {
namespace {

using testing_support::Journal;
using testing_support::Recorder;

// Holds references to an object, a transform, a component and a vector of transforms, since each
// form has to be redirected separately when a hierarchy is cloned.
class Linked final : public Component {
  ENGINE_COMPONENT(Linked, Component)

public:
  Ref<SceneObject> inside;
  Ref<Transform> insideTransform;
  Ref<Linked> sibling;
  Ref<SceneObject> outside;
  std::vector<Ref<Transform>> spots;
  float speed = 0.0f;
  int notListed = 0;  // not a designer field: clones get the default

  // Cloning copies the fields listed here. A new field left out of this list would come out of a
  // clone with its default, as `notListed` does: 7 in the template, 0 in the clone.
  static void describe(TypeBuilder<Linked>& t) {
    t.field("inside", &Linked::inside)
        .field("insideTransform", &Linked::insideTransform)
        .field("sibling", &Linked::sibling)
        .field("outside", &Linked::outside)
        .field("spots", &Linked::spots)
        .field("speed", &Linked::speed);
  }
};

TEST(Clone, ReferencesIntoTheHierarchyPointIntoTheCloneAndOthersStay) {
  World world;
  SceneObject& outsider = world.createObject("Outsider");
  SceneObject& level = world.createTemplate("Level");
  SceneObject& a = world.createTemplate("A");
  SceneObject& b = world.createTemplate("B");
  // The order of parenting matters: the clone keeps it, and the test finds the copies of A and B
  // as child 0 and child 1.
  a.transform().setParent(&level.transform());
  b.transform().setParent(&level.transform());
  b.transform().setLocalPosition({1, 2, 3});
  auto& la = a.addComponent<Linked>();
  auto& lb = b.addComponent<Linked>();
  la.inside = Ref<SceneObject>(b);
  la.insideTransform = Ref<Transform>(b.transform());
  la.sibling = Ref<Linked>(lb);
  la.outside = Ref<SceneObject>(outsider);
  // Mixes two targets inside the hierarchy with one outside, so redirection must be decided for
  // each element, not for the vector as a whole.
  la.spots = {Ref<Transform>(a.transform()), Ref<Transform>(b.transform()), Ref<Transform>(outsider.transform())};
  la.speed = 2.5f;
  la.notListed = 7;

  SceneObject& clone = world.instantiate(level);
  ASSERT_EQ(clone.transform().childCount(), 2U);
  SceneObject& ca = clone.transform().child(0)->object();
  SceneObject& cb = clone.transform().child(1)->object();
  auto* cla = ca.getComponent<Linked>();
  ASSERT_NE(cla, nullptr);

  EXPECT_EQ(clone.name(), "Level(Clone)");
  EXPECT_EQ(ca.name(), "A") << "only the root is renamed";
  EXPECT_EQ(cla->inside.get(), &cb);
  EXPECT_EQ(cla->insideTransform.get(), &cb.transform());
  EXPECT_EQ(cla->sibling.get(), cb.getComponent<Linked>());
  EXPECT_EQ(cla->outside.get(), &outsider);
  ASSERT_EQ(cla->spots.size(), 3U);
  EXPECT_EQ(cla->spots[0].get(), &ca.transform());
  EXPECT_EQ(cla->spots[1].get(), &cb.transform());
  EXPECT_EQ(cla->spots[2].get(), &outsider.transform());
  EXPECT_EQ(cla->speed, 2.5f);
  EXPECT_EQ(cla->notListed, 0);
  EXPECT_EQ(cb.transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_FALSE(clone.isTemplate());
  // The two roots are the outsider and the clone.
  EXPECT_EQ(world.rootObjects().size(), 2U) << "the template is not in the scene";
  // The template is untouched.
  EXPECT_EQ(la.inside.get(), &b);
}

TEST(Clone, CallbacksOfActiveClonesRunInsideTheCloneCallAndTemplatesNeverRun) {
  Journal journal;
  World world;
  world.frame();
  SceneObject& prefab = world.createTemplate("P");
  auto& r = prefab.addComponent<Recorder>();
  r.journal = &journal;
  SceneObject& hidden = world.createTemplate("Hidden");
  hidden.transform().setParent(&prefab.transform());
  // An inactive child shows that cloning keeps the inactive state and that no callback runs for
  // such a copy.
  hidden.setActive(false);
  auto& h = hidden.addComponent<Recorder>();
  h.journal = &journal;
  h.label = "H";
  world.frame();
  EXPECT_TRUE(journal.empty()) << "nothing of a template runs";

  // Has to be set before the clone is made, because the create and enable callbacks run before
  // instantiate returns.
  Recorder::fallback = &journal;
  SceneObject& c = world.instantiate(prefab, {5, 0, 0}, rotation::fromEuler({0, 90, 0}));
  EXPECT_EQ(journal, (Journal{"R.create", "R.enable"})) << "the inactive child is not created";
  EXPECT_EQ(c.transform().position(), Vec3(5, 0, 0));
  // Compared with a tolerance because the angle, in degrees, has been through a rotation and back.
  EXPECT_NEAR(c.transform().eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_FALSE(c.transform().child(0)->object().activeSelf());
  world.frame();
  EXPECT_EQ(journal.back(), "R.lateFrame");
  // The pointer is static and the journal is local, so it is cleared before the journal goes away.
  Recorder::fallback = nullptr;
}

TEST(Clone, CloningASceneObjectUnderAParentKeepsTheLocalPose) {
  World world;
  SceneObject& parent = world.createObject("Parent");
  parent.transform().setPosition({10, 0, 0});
  SceneObject& original = world.createObject("Thing");
  original.transform().setLocalPosition({1, 0, 0});
  SceneObject& copy = world.instantiate(original, &parent.transform());
  EXPECT_EQ(copy.transform().parent(), &parent.transform());
  // The local offset of 1 is kept under a parent at 10, giving 11. Keeping the world position
  // instead would have left the copy at 1.
  EXPECT_EQ(copy.transform().position(), Vec3(11, 0, 0));
}

}  // namespace
}  // namespace engine

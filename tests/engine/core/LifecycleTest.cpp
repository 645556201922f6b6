// Adding, enabling, disabling and destroying from inside callbacks.
#include <gtest/gtest.h>

#include <functional>

#include "support/Recorder.h"

namespace engine {
namespace {

using testing_support::Journal;
using testing_support::Recorder;

// Runs a test-given action from its per-frame callback.
class Actor final : public Recorder {
  ENGINE_COMPONENT(Actor, Recorder)

public:
  // May stay empty, in which case the actor behaves as a plain Recorder.
  std::function<void(Actor&)> onTick;
  void onFrame() override {
    // The entry is written before the action runs, so a frame call is counted even if the action
    // disables or destroys its own component.
    Recorder::onFrame();
    if (onTick) onTick(*this);
  }
};

// Destroys the next object when it is destroyed itself.
class Domino final : public Recorder {
  ENGINE_COMPONENT(Domino, Recorder)

public:
  Ref<SceneObject> next;
  void onDestroy() override {
    Recorder::onDestroy();
    // The reference reads empty once its object is gone, so the last of a chain, or one whose
    // neighbour went first, asks for nothing.
    if (next) world().destroy(*next);
  }
};

// The journal is declared before the world and so is destroyed after it, which keeps the pointers
// held by the components valid while the world is torn down.
struct Scene {
  Journal journal;
  World world;
  template <class T = Actor>
  T& add(const char* name, Transform* parent = nullptr) {
    World::DeferCreation fieldsFirst(world);  // so that onCreate already writes to the journal
    auto& c = world.createObject(name, parent).addComponent<T>();
    c.journal = &journal;
    c.label = name;
    return c;
  }
  std::size_t count(const std::string& call) const {
    return static_cast<std::size_t>(std::count(journal.begin(), journal.end(), call));
  }
};

TEST(Lifecycle, DestroyingALaterComponentInsideAFrameSkipsItsFrameCall) {
  Scene s;
  auto& a = s.add("A");
  auto& b = s.add("B");
  s.world.frame();
  Ref<SceneObject> bRef(b.object());
  a.onTick = [&](Actor&) {
    // A ticks in both frames below. By the second one B is gone and the reference is empty, so the
    // check keeps it from being dereferenced.
    if (bRef) s.world.destroy(*bRef);
  };
  s.journal.clear();
  s.world.frame();
  EXPECT_EQ(s.count("B.frame"), 0U) << "an object whose destruction was asked for gets no further frame call";
  EXPECT_EQ(s.count("B.lateFrame"), 0U);
  EXPECT_EQ(s.count("B.disable"), 1U);
  EXPECT_EQ(s.count("B.destroy"), 1U);
  s.journal.clear();
  s.world.frame();
  EXPECT_EQ(s.count("A.frame"), 1U);
  EXPECT_EQ(s.count("B.frame"), 0U);
}

TEST(Lifecycle, AnObjectAddedInsideAFrameStartsInTheNextOneExactlyOnce) {
  Scene s;
  auto& a = s.add("A");
  s.world.frame();
  bool added = false;
  a.onTick = [&](Actor&) {
    // Without this flag A would add another N in each later frame, and the exact journal below
    // would not match.
    if (added) return;
    added = true;
    s.add("N");
  };
  s.journal.clear();
  s.world.frame();
  EXPECT_EQ(s.count("N.create"), 1U) << "created inside the call that made it";
  EXPECT_EQ(s.count("N.firstFrame"), 0U);
  EXPECT_EQ(s.count("N.frame"), 0U);
  s.journal.clear();
  s.world.frame();
  // This third frame reaches 0.05 s, so a physics step is due. Only A has started by then, and
  // removing its entry leaves the order of the other phases to compare.
  std::erase(s.journal, "A.physics");
  EXPECT_EQ(s.journal, (Journal{"N.firstFrame", "A.frame", "N.frame", "A.lateFrame", "N.lateFrame"}));
}

TEST(Lifecycle, DisablingAndEnablingInsideAFrameCallsNobodyTwice) {
  Scene s;
  auto& a = s.add("A");
  auto& b = s.add("B");
  s.world.frame();
  // B is switched off and on before its turn in the frame, A in the middle of its own. Neither may
  // lose its call or get a second one.
  a.onTick = [&](Actor&) {
    b.setEnabled(false);
    b.setEnabled(true);
    a.setEnabled(false);
    a.setEnabled(true);
  };
  s.journal.clear();
  s.world.frame();
  EXPECT_EQ(s.count("A.frame"), 1U);
  EXPECT_EQ(s.count("B.frame"), 1U);
  EXPECT_EQ(s.count("B.disable"), 1U);
  EXPECT_EQ(s.count("B.enable"), 1U);
  EXPECT_EQ(s.count("B.firstFrame"), 0U) << "it had started already";
}

TEST(Lifecycle, SwitchedOffAndOnBeforeItsFirstFrameItStartsOnceInItsFirstPlace) {
  Scene s;
  s.add("A");
  s.world.frame();
  auto& n = s.add("N");
  // N has been created but has not had its first frame. M is added while N is off, yet N must
  // still start ahead of it.
  n.setEnabled(false);
  s.add("M");
  n.setEnabled(true);
  // Drops the create, enable and disable entries made by the calls above, leaving only what the
  // frame records.
  s.journal.clear();
  s.world.frame();
  std::erase(s.journal, "A.physics");
  EXPECT_EQ(s.journal, (Journal{"N.firstFrame", "M.firstFrame", "A.frame", "N.frame", "M.frame", "A.lateFrame",
                                "N.lateFrame", "M.lateFrame"}));
  EXPECT_EQ(n.lifecycle(), Lifecycle::Started);
}

TEST(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndReactivatingRestoresIt) {
  Scene s;
  auto& parent = s.add("P");
  auto& child = s.add("C", &parent.transform());
  s.world.frame();
  s.journal.clear();
  parent.object().setActive(false);
  // Checked before any frame runs: the calls happen inside setActive, parent first.
  EXPECT_EQ(s.journal, (Journal{"P.disable", "C.disable"}));
  EXPECT_FALSE(child.object().activeInHierarchy());
  // The child keeps its own flag when the parent goes inactive, which is how reactivating the
  // parent can bring it back.
  EXPECT_TRUE(child.object().activeSelf());
  s.world.frame();
  EXPECT_EQ(s.count("C.frame"), 0U);
  s.journal.clear();
  parent.object().setActive(true);
  EXPECT_EQ(s.journal, (Journal{"P.enable", "C.enable"}));
}

TEST(Lifecycle, AnObjectInactiveFromTheStartIsCreatedWhenFirstActivated) {
  Scene s;
  auto& hidden = s.add("H");
  // Comes before the world's first frame, while creation is still pending, so the component is
  // passed over when that frame creates the others.
  hidden.object().setActive(false);
  s.world.frame();
  EXPECT_EQ(s.count("H.create"), 0U);
  hidden.object().setActive(true);
  // The world is running now, so activation creates and enables inside the call; only the
  // first-frame call waits for the next frame.
  EXPECT_EQ(s.journal, (Journal{"H.create", "H.enable"}));
  s.world.frame();
  EXPECT_EQ(s.count("H.firstFrame"), 1U);
}

TEST(Lifecycle, DestroyingAParentDestroysItsChildrenAfterDisablingThemAll) {
  Scene s;
  auto& parent = s.add("P");
  s.add("C", &parent.transform());
  s.world.frame();
  s.journal.clear();
  s.world.destroy(parent.object());
  s.world.frame();
  // The last four entries are the teardown at the end of the frame; the ordinary frame calls
  // before them are left out.
  const Journal tail(s.journal.end() - 4, s.journal.end());
  EXPECT_EQ(tail, (Journal{"P.disable", "C.disable", "P.destroy", "C.destroy"}));
  EXPECT_EQ(s.world.objectCount(), 0U);
  EXPECT_TRUE(s.world.rootObjects().empty());
}

TEST(Lifecycle, DestroyingFromInsideOnDestroyIsCarriedOutInTheSameFrame) {
  Scene s;
  auto& a = s.add<Domino>("A");
  auto& b = s.add<Domino>("B");
  a.next = Ref<SceneObject>(b.object());
  Ref<SceneObject> bRef(b.object());
  s.world.frame();
  // Only A is destroyed here. B's destruction is asked for by A's onDestroy, during the teardown
  // of the frame below, and must not slip into a later frame.
  s.world.destroy(a.object());
  s.world.frame();
  EXPECT_FALSE(bRef);
  EXPECT_EQ(s.count("B.destroy"), 1U);
  EXPECT_EQ(s.world.objectCount(), 0U);
}

TEST(Lifecycle, DelayedDestructionWaitsItsScaledTime) {
  Scene s;
  auto& a = s.add("A");
  Ref<SceneObject> ref(a.object());
  s.world.frame();
  s.world.destroy(a.object(), 0.5f);
  // 0.5 s at 60 frames a second is 30 frames, so the object has to survive 29 of them and go in
  // the thirtieth.
  for (int i = 0; i < 29; ++i) s.world.frame();
  EXPECT_TRUE(ref) << "29 frames of 1/60 s are less than 0.5 s";
  s.world.frame();
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyingOneComponentLeavesTheObject) {
  Scene s;
  auto& a = s.add("A");
  // Added before the first frame, so setting the journal and label afterwards still comes before
  // creation.
  auto& extra = a.object().addComponent<Recorder>();
  extra.journal = &s.journal;
  extra.label = "X";
  s.world.frame();
  Ref<Recorder> ref(extra);
  // Destroying a component also waits for the end of a frame, so "X.destroy" is recorded after the
  // journal is cleared.
  s.world.destroy(extra);
  s.journal.clear();
  s.world.frame();
  EXPECT_EQ(s.count("X.frame"), 0U);
  EXPECT_EQ(s.count("X.destroy"), 1U);
  EXPECT_FALSE(ref);
  EXPECT_EQ(s.count("A.frame"), 1U);
  // The test added only one of the two remaining components, the Actor; the other comes with the
  // object.
  EXPECT_EQ(a.object().components().size(), 2U);
}

TEST(Lifecycle, ReparentingUnderAnInactiveParentDeactivates) {
  Scene s;
  auto& p = s.add("P");
  auto& c = s.add("C");
  // P goes inactive before it was ever created, so it has no entries of its own to add to the
  // journal.
  p.object().setActive(false);
  s.world.frame();
  s.journal.clear();
  // The new parent's state applies inside the call, with no frame in between.
  c.transform().setParent(&p.transform());
  EXPECT_EQ(s.journal, (Journal{"C.disable"}));
  EXPECT_FALSE(c.object().activeInHierarchy());
}

}  // namespace
}  // namespace engine

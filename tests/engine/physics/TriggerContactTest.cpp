// Trigger contacts: who is told, when, and what happens when the scene changes mid-way.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

using Journal = std::vector<std::string>;

// Writes "receiver<-other" for each contact; runs an optional action after writing.
class ContactLog : public Component {
  ENGINE_COMPONENT(ContactLog, Component)

public:
  Journal* journal = nullptr;
  std::string label;
  std::function<void(Collider&)> then;
  void onTriggerContact(Collider& other) override {
    // Several logs may sit on one object, so the label tells them apart; an empty label falls back
    // to the object's name. The journal pointer is used unchecked and must be set before the first
    // contact, which listen() does.
    journal->push_back((label.empty() ? object().name() : label) + "<-" + other.object().name());
    // The line is written before the action runs, so the journal still holds this call when the
    // action destroys or disables something.
    if (then) then(other);
  }
};

// Uses a reference that was never set, as a scene with a missing designer link does.
class BrokenContact final : public Component {
  ENGINE_COMPONENT(BrokenContact, Component)

public:
  Ref<Transform> target;
  void onTriggerContact(Collider&) override { target->setPosition(Vec3(0.0f)); }
};

// All logs of a scene write to one journal, so its order is the order of the calls across objects.
// The logs keep a pointer to it, so a scene must not be moved or copied once it has listeners.
struct TriggerScene : PhysicsScene {
  Journal journal;

  ContactLog& listen(SceneObject& o, const std::string& label = {}) {
    auto& l = o.addComponent<ContactLog>();
    l.journal = &journal;
    l.label = label;
    return l;
  }
  BoxCollider& trigger(const std::string& name, const Vec3& at, const Vec3& size = Vec3(2.0f)) {
    BoxCollider& t = box(name, at, size);
    t.isTrigger = true;
    listen(t.object());
    return t;
  }
  RigidBody& ghost(const std::string& name, const Vec3& at) {
    RigidBody& b = body(name, at, 0.5f, 6);
    listen(b.object());
    return b;
  }
  // Leaves the journal empty, so each check sees only the calls made since the last one.
  Journal take() { return std::exchange(journal, {}); }
};

TEST(TriggerContact, EnteringCallsBothObjectsOnceAndLeavingThenEnteringCallsAgain) {
  TriggerScene s;
  s.trigger("Bed", {0, 0, 0});
  RigidBody& ghost = s.ghost("Ghost", {5, 0, 0});

  struct Move {
    const char* what;
    Vec3 to;
    Journal expected;
  };
  // The bed reaches 1 from its centre and the ghost 0.5, so along x they touch up to a distance of
  // 1.5: 1.6 is out and 1.2 is in again. The rows share one scene and depend on their order:
  // "staying inside" expects nothing because the row before it has already reported the contact.
  const Move moves[] = {
      {"far away", {5, 0, 0}, {}},
      {"placed inside by its position", {0, 0, 0}, {"Bed<-Ghost", "Ghost<-Bed"}},
      {"staying inside", {0.2f, 0, 0}, {}},
      {"touching the face from outside still counts", {1.5f, 0, 0}, {}},
      {"out", {1.6f, 0, 0}, {}},
      {"in again", {1.2f, 0, 0}, {"Bed<-Ghost", "Ghost<-Bed"}},
  };
  for (const auto& m : moves) {
    ghost.transform().setPosition(m.to);
    // More than one step, so that a contact reported again on every step would show up as extra
    // lines.
    s.steps(3);
    EXPECT_EQ(s.take(), m.expected) << m.what;
  }
}

TEST(TriggerContact, OnlyComponentsThatTakePartAreCalledWithTheOtherCollider) {
  TriggerScene s;
  BoxCollider& bed = s.trigger("Bed", {0, 0, 0});
  s.listen(bed.object(), "Bed.second");
  ContactLog& off = s.listen(bed.object(), "Bed.disabled");
  off.setEnabled(false);
  Collider* seen = nullptr;
  s.listen(bed.object(), "Bed.check").then = [&](Collider& other) { seen = &other; };
  RigidBody& ghost = s.ghost("Ghost", {5, 0, 0});

  ghost.transform().setPosition(Vec3(0.0f));
  s.steps(1);
  // "Bed.disabled" is missing from the list, and the bed's other logs are called in the order they
  // were added.
  EXPECT_EQ(s.take(), (Journal{"Bed<-Ghost", "Bed.second<-Ghost", "Bed.check<-Ghost", "Ghost<-Bed"}));
  EXPECT_EQ(seen, ghost.getComponent<Collider>());
}

TEST(TriggerContact, NeedsARigidBodyOnOneSideAndATriggerOnOne) {
  TriggerScene s;
  s.trigger("Zone", {0, 0, 0});
  s.listen(s.box("Crate", {0, 0, 0}).object());  // no body: nothing happens
  RigidBody& ball = s.ghost("Ball", {10, 0, 0});
  s.listen(s.box("Rock", {10, 0, 0}).object());  // solid against solid: pushed, not told
  BoxCollider& sensor = s.box("Sensor", {20, 0, 0});
  sensor.isTrigger = true;
  s.listen(sensor.object());
  sensor.object().addComponent<RigidBody>().isKinematic = true;  // a body's trigger meets a plain solid
  s.listen(s.box("Post", {20, 0, 0}).object());
  // The second step shows that a lasting overlap between sensor and post is not told twice.
  s.steps(2);
  EXPECT_EQ(s.take(), (Journal{"Sensor<-Post", "Post<-Sensor"}));
  EXPECT_NE(ball.transform().position(), Vec3(10, 0, 0)) << "the ball was pushed out of the rock";
}

// Each side has both a body and a trigger, so the pair qualifies from either side, yet each object
// may be told only once. The centres are 0.5 apart and each shape reaches 0.5, so they overlap
// from the start.
TEST(TriggerContact, TwoBodiesThatAreBothTriggersMeetOnce) {
  TriggerScene s;
  RigidBody& a = s.ghost("A", {0, 0, 0});
  a.getComponent<Collider>()->isTrigger = true;
  RigidBody& b = s.ghost("B", {0.5f, 0, 0});
  b.getComponent<Collider>()->isTrigger = true;
  s.steps(2);
  EXPECT_EQ(s.take(), (Journal{"A<-B", "B<-A"}));
}

TEST(TriggerContact, CallsComeAfterTheStepsMovement) {
  TriggerScene s;
  s.trigger("Bed", {0, 0, 0});
  RigidBody& ghost = s.ghost("Ghost", {-1.4f, 0, 0});
  ghost.velocity = {10, 0, 0};  // 0.2 per step: in after the first step's move
  Vec3 seenAt{0.0f};
  ghost.getComponent<ContactLog>()->then = [&](Collider&) { seenAt = ghost.transform().position(); };
  s.steps(1);
  EXPECT_EQ(s.take(), (Journal{"Bed<-Ghost", "Ghost<-Bed"}));
  // The callback reads -1.4 + 0.2 = -1.2. Had it run before the movement, it would have read -1.4.
  EXPECT_NEAR(seenAt.x, -1.2f, 1e-5f);
}

TEST(TriggerContact, AContactWithAnObjectDestroyedOrDisabledMeanwhileIsDropped) {
  struct Case {
    const char* what;
    std::function<void(TriggerScene&, RigidBody& first, RigidBody& second)> bedDoes;
    Journal expected;
  };
  const Case cases[] = {
      {"the bed destroys the first ghost: it is not told",
       [](TriggerScene& s, RigidBody& first, RigidBody&) { s.world.destroy(first.object()); },
       {"Bed<-First", "Bed<-Second", "Second<-Bed"}},
      {"the bed destroys the second ghost before its turn",
       [](TriggerScene& s, RigidBody&, RigidBody& second) { s.world.destroy(second.object()); },
       {"Bed<-First", "First<-Bed"}},
      {"the bed deactivates the second ghost",
       [](TriggerScene&, RigidBody&, RigidBody& second) { second.object().setActive(false); },
       {"Bed<-First", "First<-Bed"}},
      {"the bed disables the second ghost's collider and enables it again",
       [](TriggerScene&, RigidBody&, RigidBody& second) {
         // The collider is enabled again before its turn comes, so looking only at its state at
         // that moment would not be enough to drop the contact.
         second.getComponent<Collider>()->setEnabled(false);
         second.getComponent<Collider>()->setEnabled(true);
       },
       {"Bed<-First", "First<-Bed"}},
  };
  for (const auto& c : cases) {
    TriggerScene s;
    // The bed reaches 2 from its centre, so both ghosts, at -0.5 and 0.5, are inside it in the
    // same step and both contacts are waiting when the first callback runs.
    BoxCollider& bed = s.trigger("Bed", {0, 0, 0}, Vec3(4.0f));
    RigidBody& first = s.ghost("First", {10, 0, 0});
    RigidBody& second = s.ghost("Second", {10, 5, 0});
    bool done = false;
    bed.object().getComponent<ContactLog>()->then = [&](Collider&) {
      // The exchange returns the old value, so the action runs on the bed's first contact only. In
      // the first case the bed is called again for the second ghost, and must not destroy the
      // first one twice.
      if (!std::exchange(done, true)) c.bedDoes(s, first, second);
    };
    first.transform().setPosition({-0.5f, 0, 0});
    second.transform().setPosition({0.5f, 0, 0});
    s.steps(1);
    EXPECT_EQ(s.take(), c.expected) << c.what;
  }
}

TEST(TriggerContact, ADisabledColliderCountsAsLeft) {
  TriggerScene s;
  s.trigger("Bed", {0, 0, 0});
  RigidBody& ghost = s.ghost("Ghost", {0, 0, 0});
  s.steps(1);
  EXPECT_EQ(s.take().size(), 2U);
  Collider& shape = *ghost.getComponent<Collider>();
  // No step runs between the two calls, yet the ghost counts as having left, so the next step
  // reports it again.
  shape.setEnabled(false);
  shape.setEnabled(true);
  s.steps(1);
  EXPECT_EQ(s.take(), (Journal{"Bed<-Ghost", "Ghost<-Bed"})) << "re-enabled inside: enters again";
  ghost.object().setActive(false);
  // The journal is not taken after this step, so a call made while the ghost is inactive would
  // show up in the check below.
  s.steps(1);
  ghost.object().setActive(true);
  s.steps(1);
  EXPECT_EQ(s.take(), (Journal{"Bed<-Ghost", "Ghost<-Bed"})) << "re-activated inside: enters again";
  EXPECT_EQ(s.physics.triggerPairCount(), 1U);
  s.world.destroy(ghost.object());
  // The pair count is checked after a step has run; from here on the ghost reference must not be
  // used.
  s.steps(1);
  EXPECT_EQ(s.physics.triggerPairCount(), 0U);
}

TEST(TriggerContact, AFailingCallbackCostsOneErrorLineAndTheOthersStillRun) {
  TriggerScene s;
  LogCapture log;
  BoxCollider& bed = s.trigger("Bed", {0, 0, 0});
  // The broken component sits between two logs, so the journal shows that the failure stops
  // neither the rest of the bed's components nor the ghost's.
  bed.object().addComponent<BrokenContact>();
  s.listen(bed.object(), "Bed.after");
  RigidBody& ghost = s.ghost("Ghost", {0, 0, 0});
  s.steps(1);
  EXPECT_EQ(s.take(), (Journal{"Bed<-Ghost", "Bed.after<-Ghost", "Ghost<-Bed"}));
  EXPECT_EQ(log.count(LogLevel::Error), 1U);
  EXPECT_EQ(ghost.transform().position(), Vec3(0.0f));
}

}  // namespace
}  // namespace physics_test

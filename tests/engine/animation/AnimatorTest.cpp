// The animator: triggers and conditions, normalised time, state behaviours, and what a
// wrong parameter name does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/Animators.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes every call it gets, with its label and a count that each animator's copy keeps
// for itself.
class Recording final : public StateBehaviour {
  ENGINE_STATE_BEHAVIOUR(Recording, StateBehaviour)

public:
  // Static, so the prototypes and all their copies write to one list. It points at a member of the
  // fixture, which sets it in SetUp and clears it in TearDown so that it does not outlive the
  // test.
  static inline Journal* journal = nullptr;
  std::string label;
  int updates = 0;  // per copy, not listed

  void onStateEnter(Animator&) override { note("enter"); }
  // t is the normalised time, written as a percentage rounded to the nearest whole: one frame of a
  // 1 s state is 1.67%, noted as 2%.
  void onStateUpdate(Animator&, float t) override {
    ++updates;
    note("update " + std::to_string(static_cast<int>(t * 100.0f + 0.5f)) + "% #" + std::to_string(updates));
  }
  void onStateExit(Animator&) override { note("exit"); }
  void note(const std::string& what) const {
    if (journal != nullptr) journal->push_back(label + " " + what);
  }
  // Listing the label carries it from the prototype to the copies. The update count is left out,
  // so it belongs to the single copy.
  static void describe(TypeBuilder<Recording>& t) { t.field("label", &Recording::label); }
};

// Sets a trigger once its state has played more than one round.
class AfterLoop final : public StateBehaviour {
  ENGINE_STATE_BEHAVIOUR(AfterLoop, StateBehaviour)

public:
  std::string trigger;
  void onStateUpdate(Animator& animator, float t) override {
    // Strictly more than one, which a state played once does not reach, because its normalised
    // time stops at one. The trigger is set again on each update past that point.
    if (t > 1.0f) animator.setTrigger(trigger);
  }
  static void describe(TypeBuilder<AfterLoop>& t) { t.field("trigger", &AfterLoop::trigger); }
};

// Dereferences a reference that its test leaves unset, so that entering the state fails.
class UsesAReference final : public StateBehaviour {
  ENGINE_STATE_BEHAVIOUR(UsesAReference, StateBehaviour)

public:
  Ref<SceneObject> target;
  void onStateEnter(Animator&) override { target->setActive(false); }
  static void describe(TypeBuilder<UsesAReference>& t) { t.field("target", &UsesAReference::target); }
};

// The buster's controller: idle, walk (0.5 s loop) and shoot (0.5 s, once, back to idle).
class AnimatorTest : public ::testing::Test {
protected:
  // The order of these members matters: the references below are initialised from world and
  // assets, which must be built before them and destroyed after them.
  World world;
  AssetStore assets;
  AnimationController& controller = assets.create<AnimationController>("BusterController");
  SceneObject& buster = world.createObject("Buster");
  Animator& anim = buster.addComponent<Animator>();
  Journal journal;

  void SetUp() override {
    Recording::journal = &journal;
    controller.addTrigger("walk").addTrigger("shoot").addTrigger("win").addFloat("speed").addInt("variant");
    // No defaultState is named, so play begins in this first state. The order of adding also fixes
    // the indexes used below: states[0] is idle and states[1] is walk.
    controller.addState("idle", 1.0f);
    controller.addState("walk", 0.5f);
    // The last argument turns looping off: the state plays once and then stays at its end.
    controller.addState("shoot", 0.5f, false);
    controller.addState("win", 2.0f, false);
    controller.addState("run", 0.5f);
    controller.addState("dance", 1.0f);
    controller.addTransitionFromAnyState("win").when("win");
    controller.addTransition("idle", "walk").when("walk");
    controller.addTransition("walk", "shoot").when("shoot");
    controller.addTransition("shoot", "idle").atExitTime();
    // Greater and Less are both strict, so a speed of exactly 0.5 moves neither walk to run nor
    // run back to walk.
    controller.addTransition("walk", "run").when("speed", ConditionMode::Greater, 0.5f);
    controller.addTransition("run", "walk").when("speed", ConditionMode::Less, 0.5f);
    controller.addTransition("idle", "dance").when("variant", ConditionMode::Equals, 2.0f);
    anim.setController(&controller);
  }
  void TearDown() override { Recording::journal = nullptr; }
};

TEST_F(AnimatorTest, StartsInTheDefaultStateOnItsFirstFrame) {
  // Setting the controller does not enter a state yet. Until the first frame the index is -1 and
  // the name empty.
  EXPECT_EQ(anim.currentStateIndex(), -1);
  EXPECT_EQ(anim.currentStateName(), "");
  world.frame();
  EXPECT_EQ(anim.currentStateName(), "idle");
  EXPECT_EQ(world.service<Animators>().count(), 1U);
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionUsesIt) {
  world.frame();
  anim.setTrigger("shoot");  // idle has no transition on "shoot"
  world.frames(5);
  EXPECT_TRUE(anim.isInState("idle"));
  EXPECT_TRUE(anim.isTriggerSet("shoot"));

  anim.setTrigger("walk");
  // Both triggers are set now, but a single transition is taken in this frame, so "shoot" has to
  // wait for the next one.
  world.frame();
  EXPECT_TRUE(anim.isInState("walk"));
  EXPECT_FALSE(anim.isTriggerSet("walk"));
  EXPECT_TRUE(anim.isTriggerSet("shoot"));
  world.frame();  // the waiting trigger fires from walk
  EXPECT_TRUE(anim.isInState("shoot"));
  EXPECT_FALSE(anim.isTriggerSet("shoot"));
}

TEST_F(AnimatorTest, AResetTriggerFiresNothing) {
  world.frame();
  anim.setTrigger("walk");
  anim.resetTrigger("walk");
  world.frame();
  EXPECT_TRUE(anim.isInState("idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndMayReenterTheirState) {
  world.frame();
  anim.setTrigger("walk");
  anim.setTrigger("win");
  // The transition from idle to walk fits as well, yet the one from any state is tried first. It
  // uses up "win" and leaves "walk" set.
  world.frame();
  EXPECT_TRUE(anim.isInState("win"));
  EXPECT_TRUE(anim.isTriggerSet("walk"));  // win has no way to walk
  // Half a second of play, so that the state time of 0 below can only come from entering win a
  // second time.
  world.frames(30);
  anim.setTrigger("win");
  world.frame();
  EXPECT_TRUE(anim.isInState("win"));
  EXPECT_FLOAT_EQ(anim.stateTime(), 0.0f);
  EXPECT_FALSE(anim.isTriggerSet("win"));
}

TEST_F(AnimatorTest, NormalisedTimeGrowsPastOneWhenLoopingAndStopsAtOneOtherwise) {
  world.frame();
  anim.setTrigger("walk");
  world.frame();  // walk entered at time 0
  world.frames(45);
  EXPECT_NEAR(anim.normalisedTime(), 1.5f, 1e-4f);  // 0.75 s of a 0.5 s loop

  anim.setTrigger("win");
  world.frame();
  world.frames(150);  // 2.5 s of a 2 s state played once
  EXPECT_TRUE(anim.isInState("win"));
  // An exact comparison: the time is held at one, not merely close to it, although 2.5 s of a 2 s
  // state would be 1.25.
  EXPECT_EQ(anim.normalisedTime(), 1.0f);
}

TEST_F(AnimatorTest, AnExitTimeTransitionLeavesWhenTheStateHasPlayedToItsEnd) {
  world.frame();
  anim.setTrigger("walk");
  anim.setTrigger("shoot");
  // One frame goes from idle to walk, the next from walk to shoot, which is entered at time 0.
  world.frames(2);
  ASSERT_TRUE(anim.isInState("shoot"));
  // 29 frames are about 0.483 s, just short of the state's 0.5 s.
  world.frames(29);
  EXPECT_TRUE(anim.isInState("shoot"));
  world.frame();  // 30 frames: 0.5 s
  EXPECT_TRUE(anim.isInState("idle"));
}

TEST_F(AnimatorTest, FloatAndIntConditions) {
  struct Case {
    const char* name;
    const char* walkFirst;
    float speed;
    int variant;
    const char* expected;
  };
  const Case cases[] = {
      {"slow walk stays", "walk", 0.5f, 0, "walk"},
      {"fast walk runs", "walk", 0.6f, 0, "run"},
      {"variant 2 dances", nullptr, 0.0f, 2, "dance"},
      {"variant 3 stays", nullptr, 0.0f, 3, "idle"},
  };
  // Each case gets an object and an animator of its own on the shared controller, so no state or
  // parameter value carries over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = world.createObject(c.name);
    auto& a = o.addComponent<Animator>();
    a.setController(&controller);
    world.frame();
    // A null walkFirst leaves the animator in idle, where the condition on "variant" applies. The
    // speed conditions need it in walk.
    if (c.walkFirst != nullptr) {
      a.setTrigger(c.walkFirst);
      world.frame();
    }
    // Set after the starting state is reached, so the next frame decides on these values alone.
    a.setFloat("speed", c.speed);
    a.setInteger("variant", c.variant);
    world.frame();
    EXPECT_EQ(a.currentStateName(), c.expected);
    EXPECT_EQ(a.getFloat("speed"), c.speed);
    EXPECT_EQ(a.getInteger("variant"), c.variant);
    world.destroy(o);
  }
}

TEST_F(AnimatorTest, BehavioursAreToldOfEnterUpdateAndExitInOrder) {
  controller.states[0].addBehaviour<Recording>().label = "idle";
  controller.states[1].addBehaviour<Recording>().label = "walk";
  // The animator was given this controller in SetUp, before the behaviours were added, so the edit
  // has to be announced. The tests here do the same after every direct change to the controller.
  controller.changed();
  world.frame();
  world.frame();
  anim.setTrigger("walk");
  world.frame();
  world.frame();
  // On a transition the old state's exit, the new state's enter and its first update at time 0 all
  // fall in one frame. Walk's count starts at 1 because its behaviour is a separate object.
  EXPECT_EQ(journal, (Journal{
                         "idle enter", "idle update 0% #1",                       // first frame
                         "idle update 2% #2",                                     // 1/60 s of 1 s
                         "idle exit", "walk enter", "walk update 0% #1",          // the trigger
                         "walk update 3% #2",                                     // 1/60 s of 0.5 s
                     }));
}

TEST_F(AnimatorTest, EachAnimatorPlaysWithItsOwnBehaviourCopies) {
  controller.states[0].addBehaviour<Recording>().label = "idle";
  controller.changed();
  SceneObject& other = world.createObject("Other");
  other.addComponent<Animator>().setController(&controller);
  // The first frame updates at time 0, so the third stands at 2/60 s of a 1 s state, which is
  // 3.33% and noted as 3%.
  world.frames(3);
  // Both copies have the prototype's label and count their own updates.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "idle update 3% #3"), 2);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "idle enter"), 2);
  auto* prototype = static_cast<Recording*>(controller.states[0].behaviours[0].get());
  // The prototype in the controller is only copied from and is not played itself.
  EXPECT_EQ(prototype->updates, 0);
}

TEST_F(AnimatorTest, ABehaviourMaySetTriggersOnItsAnimator) {
  controller.addTrigger("again");
  controller.addTransition("walk", "idle").when("again");
  controller.states[1].addBehaviour<AfterLoop>().trigger = "again";
  controller.changed();
  world.frame();
  anim.setTrigger("walk");
  world.frame();
  world.frames(29);  // within the first round
  EXPECT_TRUE(anim.isInState("walk"));
  EXPECT_FALSE(anim.isTriggerSet("again"));
  // Frame 30 brings the normalised time to about 1.0, which is not past it. Frame 31 gives about
  // 1.03 and sets the trigger, and frame 32 takes the transition.
  world.frames(3);  // past it: the trigger is set, and fires on the frame after
  EXPECT_TRUE(anim.isInState("idle"));
}

TEST_F(AnimatorTest, AFailingBehaviourIsOneErrorLineNamingItsFieldAndObject) {
  LogCapture log;
  controller.states[0].addBehaviour<UsesAReference>();
  controller.changed();
  // The second frame shows that the failure is not reported again. The three counts below all find
  // the same line, and the animator still ends up in idle.
  world.frames(2);
  EXPECT_EQ(log.count(LogLevel::Error), 1U);
  EXPECT_EQ(log.count(LogLevel::Error, "field 'target'"), 1U);
  EXPECT_EQ(log.count(LogLevel::Error, "'Buster'"), 1U);
  EXPECT_TRUE(anim.isInState("idle"));
}

TEST_F(AnimatorTest, AnUnknownOrMismatchedParameterWarnsOnceAndChangesNothing) {
  LogCapture log;
  world.frame();
  anim.setTrigger("jump");
  anim.setTrigger("jump");
  // Reading an unknown parameter gives false. It is the third use of "jump", yet the name costs
  // one warning in all.
  EXPECT_FALSE(anim.getBool("jump"));
  // The parameter exists but has another type. The value is refused, so the trigger stays unset
  // and idle is not left.
  anim.setFloat("walk", 1.0f);  // a trigger, not a float
  world.frames(3);
  EXPECT_EQ(log.count(LogLevel::Warning), 2U);
  EXPECT_EQ(log.count(LogLevel::Warning, "[Buster] animator parameter 'jump' does not exist"), 1U);
  EXPECT_EQ(log.count(LogLevel::Warning, "'walk' is a trigger, not a float"), 1U);
  EXPECT_TRUE(anim.isInState("idle"));
  EXPECT_FALSE(anim.isTriggerSet("walk"));
}

TEST_F(AnimatorTest, WithoutAControllerNothingPlaysAndParametersWarn) {
  LogCapture log;
  anim.setController(nullptr);
  world.frames(2);
  // Running frames without a controller is quiet; it is the use of a parameter that warns.
  anim.setBool("walk", true);
  EXPECT_EQ(anim.currentStateName(), "");
  EXPECT_EQ(log.count(LogLevel::Warning, "no controller"), 1U);
}

TEST_F(AnimatorTest, ProblemsInTheControllerAreReportedOnceAndLeftOut) {
  LogCapture log;
  controller.addTransition("idle", "fly").when("walk");
  controller.addTransition("idle", "walk").when("jump");
  controller.defaultState = "sleep";
  controller.changed();
  // A second animator on the same controller, to show that the problems are reported once for the
  // controller and not once for each animator.
  SceneObject& other = world.createObject("Other");
  other.addComponent<Animator>().setController(&controller);
  world.frame();
  EXPECT_EQ(log.count(LogLevel::Error), 3U);
  EXPECT_EQ(log.count(LogLevel::Error, "no state 'fly'"), 1U);
  EXPECT_EQ(log.count(LogLevel::Error, "no parameter 'jump'"), 1U);
  EXPECT_EQ(log.count(LogLevel::Error, "'sleep' does not exist"), 1U);
  // With the named default state missing, play falls back to the first state. The sound transition
  // from idle to walk still works below.
  EXPECT_TRUE(anim.isInState("idle"));
  anim.setTrigger("walk");
  world.frame();
  EXPECT_TRUE(anim.isInState("walk"));
}

TEST_F(AnimatorTest, StandsStillWhileTheGameIsPausedOrTheAnimatorDisabled) {
  world.frame();
  anim.setTrigger("walk");
  // The first of these frames enters walk at time 0 and the other ten play it, so t is well above
  // zero.
  world.frames(11);
  const float t = anim.normalisedTime();
  world.time().setTimeScale(0.0f);
  world.frames(10);
  EXPECT_EQ(anim.normalisedTime(), t);
  world.time().setTimeScale(1.0f);
  anim.setEnabled(false);
  world.frames(10);
  EXPECT_EQ(anim.normalisedTime(), t);
  // A disabled animator is dropped from the service's count, and it comes back when enabled again.
  EXPECT_EQ(world.service<Animators>().count(), 0U);
  anim.setEnabled(true);
  world.frame();
  // Play goes on from where it stood; starting over would put the time back to 0.
  EXPECT_GT(anim.normalisedTime(), t);
}

TEST_F(AnimatorTest, ACloneGetsTheControllerAndStartsAfresh) {
  world.frame();
  anim.setTrigger("walk");
  world.frame();
  // The original is in walk when it is cloned. The copy shares the controller but not the playing
  // state, so its own first frame enters idle.
  SceneObject& copy = world.instantiate(buster);
  auto* copied = copy.getComponent<Animator>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->controller(), &controller);
  world.frame();
  EXPECT_TRUE(copied->isInState("idle"));
  EXPECT_TRUE(anim.isInState("walk"));
}

}  // namespace
}  // namespace engine

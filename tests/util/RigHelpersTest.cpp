// The rig helpers: a prop's bones moved onto a character's joints (and the warning for a
// missing one), the state behaviour that fires after a full loop, and the one that picks
// a random variant.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/animation/Animator.h"
#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "util/AttachRig.h"
#include "util/StateMachineLoopChangeBhv.h"
#include "util/StateMachineRandomizeStateBhv.h"

using namespace engine;

namespace {

// The tolerance absorbs the rounding of poses composed through several parents. Local values that
// the code under test assigns outright are compared exactly with EXPECT_EQ instead.
void expectNear(const Vec3& actual, const Vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A character whose Head joint sits two levels down, and a hat with a bone Head, a mesh
// part Brim under it and a bone Feather that the character lacks.
struct HatScene {
  // The world has to stay the first member: members are initialised in declared order, and the
  // references below are bound to objects it creates.
  World world;
  LogCapture log;
  Transform& character = world.createObject("Character").transform();
  Transform& spine = world.createObject("Spine", &character).transform();
  Transform& headJoint = world.createObject("Head", &spine).transform();
  Transform& hat = world.createObject("Hat").transform();
  Transform& headBone = world.createObject("Head", &hat).transform();
  Transform& brim = world.createObject("Brim", &headBone).transform();
  Transform& feather = world.createObject("Feather", &hat).transform();
  // The rig sits on an object of its own, whose name is the prefix the expected warnings carry.
  AttachRig& rig = world.createObject("Rigger").addComponent<AttachRig>();

  // Only the starting poses are set here. The rig acts in the first world.frame(), so a test can
  // still rename objects, add joints or clear fields before that call.
  HatScene() {
    // The joint's world position is the sum of three offsets: x 5 from the character, y 1 from the
    // spine and y 0.5 from the head, giving (5, 1.5, 0).
    character.setPosition({5, 0, 0});
    spine.setLocalPosition({0, 1, 0});
    headJoint.setLocalPosition({0, 0.5f, 0});
    headJoint.setLocalEulerAngles({0, 90, 0});
    hat.setPosition({-3, 0, 0});
    // The bone starts with an offset of its own, so that the check for a zero local position
    // proves it was reset and not merely reparented.
    headBone.setLocalPosition({0, 0.2f, 0.1f});
    brim.setLocalPosition({0, 0.05f, 0});
    // The character has no joint called Brim either, but this part carries a renderer and must be
    // left alone without a warning, unlike Feather.
    brim.object().addComponent<MeshRenderer>();
    feather.setLocalPosition({0.1f, 0.3f, 0});
    // The character's root is given, not the head, so the joint has to be found by name further
    // down the hierarchy.
    rig._parentJoint = character;
    rig._prop = hat;
  }
};

}  // namespace

TEST(AttachRig, MovesEachBoneOntoTheSameNamedJointAndWarnsOnceForEachMissingOne) {
  HatScene s;
  s.world.frame();

  EXPECT_EQ(s.headBone.object().name(), "Hat_Head");
  EXPECT_EQ(s.headBone.parent(), &s.headJoint);
  EXPECT_EQ(s.headBone.localPosition(), Vec3(0.0f));
  EXPECT_EQ(s.headBone.localRotation(), Quat(1, 0, 0, 0));
  expectNear(s.headBone.position(), {5, 1.5f, 0}, "the bone sits on the joint");
  EXPECT_EQ(s.brim.parent(), &s.headBone) << "a mesh part stays under its bone and follows it";
  EXPECT_EQ(s.brim.localPosition(), Vec3(0, 0.05f, 0));
  EXPECT_EQ(s.feather.parent(), &s.hat) << "a bone without a joint stays where it was";
  EXPECT_EQ(s.feather.object().name(), "Feather");
  EXPECT_EQ(s.hat.parent(), nullptr);

  // Hat and Feather have no namesake on the character. Head, which comes between them, does, so it
  // leaves no line.
  const std::vector<std::string> expected = {"[Rigger] Missing prop joint (Hat) in main",
                                             "[Rigger] Missing prop joint (Feather) in main"};
  std::vector<std::string> warnings;
  for (const LogLine& line : s.log.lines())
    if (line.level == LogLevel::Warning) warnings.push_back(line.text);
  EXPECT_EQ(warnings, expected) << "the prop root takes part like any bone, in the children's order";

  s.headJoint.setLocalEulerAngles({0, 0, 0});
  // Another pass in these frames would warn about Hat and Feather again and push the count beyond
  // 2.
  s.world.frames(3);
  expectNear(s.brim.position(), {5, 1.55f, 0}, "the prop follows the joint's pose");
  EXPECT_EQ(s.log.count(LogLevel::Warning), 2U) << "it acts once, before its first frame";
}

TEST(AttachRig, ARootWithAJointMovesFirstAndLendsItsNewNameToLaterBones) {
  HatScene s;
  // This gives the prop's root a joint to move onto. It and the Head2 pair must exist before the
  // first frame, which is when the rig looks for names.
  Transform& hatJoint = s.world.createObject("Hat", &s.spine).transform();
  s.feather.object().setName("Head2");
  s.world.createObject("Head2", &s.character);
  s.world.frame();

  EXPECT_EQ(s.hat.object().name(), "Hat_Hat");
  EXPECT_EQ(s.hat.parent(), &hatJoint);
  // The root became Hat_Hat when it was moved, and a bone's new name is the root's current name,
  // an underscore and its own: Hat_Hat + _ + Head. In the test above the root kept the name Hat,
  // which gave Hat_Head.
  EXPECT_EQ(s.headBone.object().name(), "Hat_Hat_Head") << "the root's name is read afresh for each bone";
  EXPECT_EQ(s.feather.object().name(), "Hat_Hat_Head2");
  EXPECT_EQ(s.log.count(LogLevel::Warning), 0U);

  HatScene unset;
  unset.rig._prop.reset();
  unset.world.frame();
  EXPECT_EQ(unset.headBone.parent(), &unset.hat) << "without a prop nothing happens";
  EXPECT_EQ(unset.log.count(LogLevel::Warning), 0U);
}

namespace {

// A taunt that plays in a 0.5 s loop and, after one full round, hands over to an idle
// state that picks a variant on entry.
struct TauntScene {
  World world;
  AssetStore assets;
  AnimationController& controller = assets.create<AnimationController>("Ghost");
  Animator* anim = nullptr;

  TauntScene() {
    // The default of -1 lies outside the 0 to 3 that the idle state can draw, so a value within
    // that range shows that the state wrote it.
    controller.addTrigger("calm").addInt("variant", -1).addFloat("blend");
    controller.addState("taunt", 0.5f).addBehaviour<StateMachineLoopChangeBhv>().stateAfterLoop = "calm";
    auto& pick = controller.addState("idle", 1.0f).addBehaviour<StateMachineRandomizeStateBhv>();
    pick.Max = 3;
    pick.parameterName = "variant";
    controller.addTransition("taunt", "idle").when("calm");
    anim = &world.createObject("Ghost").addComponent<Animator>();
    anim->setController(&controller);
  }
};

}  // namespace

TEST(StateMachineLoopChangeBhv, SetsItsTriggerOnlyAfterAFullLoopAndCountsUntilTheStateIsLeft) {
  TauntScene s;
  s.world.frame();
  // Counts the frame already run above. The limit of 100 ends the loop if the trigger never comes.
  int frames = 1;
  while (s.anim->isInState("taunt") && frames < 100) {
    if (s.anim->normalisedTime() <= 1.0f) {
      EXPECT_FALSE(s.anim->isTriggerSet("calm")) << "nothing in the first round, frame " << frames;
    }
    s.world.frame();
    ++frames;
  }
  EXPECT_TRUE(s.anim->isInState("idle"));
  // A round of 0.5 s is 30 frames of 1/60 s, and a time of exactly 1 does not count as past it, so
  // the 31st is the earliest. The upper bound leaves room for rounding and for the transition to
  // be taken.
  EXPECT_GE(frames, 31) << "the state played past one full 0.5 s round";
  EXPECT_LE(frames, 33);
  const int variant = s.anim->getInteger("variant");
  EXPECT_TRUE(variant >= 0 && variant <= 3) << "the idle state picked a variant on entry: " << variant;

  // This controller has no transition to consume the trigger and no behaviour attached, so the
  // calls below are the only ones that can set it.
  AssetStore assets;
  auto& controller = assets.create<AnimationController>("Direct");
  controller.addTrigger("calm").addState("taunt");
  Animator& direct = s.world.createObject("Direct").addComponent<Animator>();
  direct.setController(&controller);
  s.world.frame();
  StateMachineLoopChangeBhv loop;
  loop.stateAfterLoop = "calm";
  for (const float t : {0.0f, 0.5f, 1.0f}) loop.onStateUpdate(direct, t);
  EXPECT_FALSE(direct.isTriggerSet("calm")) << "a normalised time of exactly 1 is not past the loop";
  loop.onStateUpdate(direct, 1.01f);
  loop.onStateUpdate(direct, 1.5f);
  EXPECT_TRUE(direct.isTriggerSet("calm"));
  // The index counts updates past the first round, not rounds: 1.01 and 1.5 lie in the same round
  // yet make 2, and the three earlier updates added nothing.
  EXPECT_EQ(loop.loopIndex(), 2) << "set again on every later update";
  loop.onStateExit(direct);
  EXPECT_EQ(loop.loopIndex(), 0);
}

TEST(StateMachineRandomizeStateBhv, WritesAnIntegerFromMinToMaxOrAnEvenlySpacedBlendFromZero) {
  struct Case {
    int min, max;
    bool blend;
    std::set<float> values;
  };
  // A blend is a whole draw from 0 to Max divided by Max - Min. For 1 to 3 the draws 0, 1, 2, 3
  // over 2 give 0, 0.5, 1, 1.5, so the result can exceed 1. The sets compare floats exactly, hence
  // thirds written as divisions.
  const Case cases[] = {
      {0, 3, false, {0.0f, 1.0f, 2.0f, 3.0f}},
      {0, 3, true, {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f}},
      {2, 4, false, {2.0f, 3.0f, 4.0f}},
      {1, 3, true, {0.0f, 0.5f, 1.0f, 1.5f}},  // the draw starts at 0 whatever Min is
  };
  // A fixed seed makes the draws repeatable. With at most four outcomes, 200 draws leave
  // practically no chance of missing one.
  Random::seed(7);
  for (const Case& c : cases) {
    StateMachineRandomizeStateBhv pick;
    pick.Min = c.min;
    pick.Max = c.max;
    pick.useBlendTree = c.blend;
    pick.parameterName = c.blend ? "blend" : "variant";
    TauntScene s;
    // One frame leaves the animator in taunt, so the scene's own idle behaviour does not write the
    // parameter and every value seen comes from pick.
    s.world.frame();
    std::set<float> seen;
    for (int i = 0; i < 200; ++i) {
      pick.onStateEnter(*s.anim);
      seen.insert(c.blend ? s.anim->getFloat("blend") : static_cast<float>(s.anim->getInteger("variant")));
    }
    EXPECT_EQ(seen, c.values) << c.min << ".." << c.max << (c.blend ? " blend" : "");
  }
}

TEST(RigHelpersData, FieldsAreListedInDeclaredOrder) {
  auto names = [](const TypeInfo& type) {
    std::vector<std::string> out;
    for (const auto& f : type.fields) out.push_back(f.name);
    return out;
  };
  EXPECT_EQ(names(typeOf<AttachRig>()), (std::vector<std::string>{"_parentJoint", "_prop"}));
  EXPECT_EQ(names(typeOf<StateMachineLoopChangeBhv>()), (std::vector<std::string>{"stateAfterLoop"}));
  EXPECT_EQ(names(typeOf<StateMachineRandomizeStateBhv>()),
            (std::vector<std::string>{"Min", "Max", "parameterName", "useBlendTree"}));
}

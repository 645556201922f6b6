// An animation controller as designer data: written out and read back whole, behaviour
// prototypes included, and bad data refused with a clear problem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/core/TypeInfo.h"

namespace engine {
namespace {

// A prototype with a number and a text field, enough to see whether designer values survive
// writing, reading and copying.
class Blink final : public StateBehaviour {
  ENGINE_STATE_BEHAVIOUR(Blink, StateBehaviour)

public:
  float every = 1.0f;
  std::string parameter;
  static void describe(TypeBuilder<Blink>& t) { t.field("every", &Blink::every).field("parameter", &Blink::parameter); }
};

// Collects problems as "where: what" instead of logging them, so a test can check both the count
// and the path.
class Problems final : public DataReader {
public:
  std::vector<std::string> seen;
  // The controllers read here refer to no outside objects, so any request to resolve one is itself
  // recorded as a problem.
  EngineObject* resolve(const Json&, const TypeInfo*, const std::string& where) override {
    seen.push_back(where + ": cannot resolve");
    return nullptr;
  }
  void problem(const std::string& where, const std::string& what) override { seen.push_back(where + ": " + what); }
};

Json written(const AnimationController& c) {
  Json out = Json::object();
  // Goes through the type's listed fields, so a field that is not listed would be missing from the
  // data.
  typeOf<AnimationController>().forEachField([&](const FieldInfo& f) { out[f.name] = f.write(&c); });
  return out;
}

bool read(AnimationController& c, const Json& data, Problems& problems) {
  bool ok = true;
  typeOf<AnimationController>().forEachField([&](const FieldInfo& f) {
    // Fields missing from the data keep their present values. The read stands before "&& ok" so
    // that it still runs after an earlier failure, and all the problems are gathered in one pass.
    if (data.contains(f.name)) ok = f.read(&c, data[f.name], problems, "/" + f.name) && ok;
  });
  return ok;
}

TEST(ControllerData, RoundTripsWithItsBehaviourPrototypes) {
  // The reader makes behaviours from the type name in the data, so Blink has to be registered
  // before reading.
  TypeRegistry::add(typeOf<Blink>());
  AnimationController original;
  original.addTrigger("walk").addFloat("speed", 0.25f);
  original.addState("idle", 2.0f);
  auto& blink = original.addState("walk", 0.5f, false).addBehaviour<Blink>();
  blink.every = 3.5f;
  blink.parameter = "speed";
  original.addTransition("idle", "walk").when("walk").atExitTime(0.5f);
  original.defaultState = "walk";

  const Json data = written(original);
  AnimationController copy;
  Problems problems;
  ASSERT_TRUE(read(copy, data, problems));
  EXPECT_TRUE(problems.seen.empty());
  // Comparing the written forms covers every listed field at once, without an equality operator on
  // the controller.
  EXPECT_EQ(written(copy), data);

  ASSERT_EQ(copy.states.size(), 2U);
  ASSERT_EQ(copy.states[1].behaviours.size(), 1U);
  auto* copied = dynamic_cast<Blink*>(copy.states[1].behaviours[0].get());
  ASSERT_NE(copied, nullptr);
  // The copy must own a Blink of its own rather than point at the original's.
  EXPECT_NE(copied, &blink);
  EXPECT_EQ(copied->every, 3.5f);
  EXPECT_EQ(copied->parameter, "speed");
  EXPECT_FALSE(copy.states[1].loop);
  EXPECT_EQ(copy.transitions[0].conditions[0].parameter, "walk");
  EXPECT_EQ(copy.parameters[1].defaultValue, 0.25f);
}

TEST(ControllerData, AnUnknownBehaviourTypeIsAProblemNamingIt) {
  const Json data = Json::parse(R"({"states": [{"name": "idle", "behaviours": [{"type": "Sparkle"}]}]})");
  AnimationController c;
  Problems problems;
  EXPECT_FALSE(read(c, data, problems));
  ASSERT_EQ(problems.seen.size(), 1U);
  // The path names each step down to the fault: state 0, its behaviour 0, and the key "type"
  // there.
  EXPECT_NE(problems.seen[0].find("/states/0/behaviours/0/type"), std::string::npos);
  EXPECT_NE(problems.seen[0].find("'Sparkle'"), std::string::npos);
}

TEST(ControllerData, CopyingAStateCopiesItsBehavioursWhole) {
  AnimationState state;
  state.addBehaviour<Blink>().every = 9.0f;
  // The state holds its behaviours through pointers, so the copy has to clone the objects behind
  // them. The checks below want a different address with the same value.
  const AnimationState copy = state;
  ASSERT_EQ(copy.behaviours.size(), 1U);
  EXPECT_NE(copy.behaviours[0].get(), state.behaviours[0].get());
  EXPECT_EQ(static_cast<Blink*>(copy.behaviours[0].get())->every, 9.0f);
}

}  // namespace
}  // namespace engine

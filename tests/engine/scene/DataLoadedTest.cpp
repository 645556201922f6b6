/*
 * Pins down when onDataLoaded runs relative to onCreate. Components append both events to one
 * global list, and the tests compare that list with the exact order expected after a load, a clone
 * or a refused load. A component's fields must be in before its onDataLoaded, and the whole group
 * must have had that call before the first onCreate. Activating an object again or adding a
 * component from code must not trigger it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/SceneLoader.h"

namespace engine {
namespace {

// Shared by the whole test program, so SetUp clears it; otherwise one test would see the calls of
// the one before.
std::vector<std::string> gCalls;

class Partner final : public Component {
  ENGINE_COMPONENT(Partner, Component)

public:
  static void describe(TypeBuilder<Partner>&) {}
};

// Fills an empty partner from its own object when its data is in, as a designer's tool
// would, and notes what it saw then.
class Filler final : public Component {
  ENGINE_COMPONENT(Filler, Component)

public:
  Ref<Partner> partner;
  float range = 1.0f;
  float rangeSeen = 0.0f;
  int loads = 0;

  void onDataLoaded() override {
    ++loads;
    // Keeps the value as it was during the call, so a test can tell a field read in time from one
    // filled in later.
    rangeSeen = range;
    // Only an empty reference is filled; one set by the data wins even when the own object has a
    // Partner too.
    if (!partner) partner = getComponent<Partner>();
    gCalls.push_back("loaded " + object().name());
  }
  void onCreate() override { gCalls.push_back("created " + object().name()); }

  static void describe(TypeBuilder<Filler>& t) { t.field("partner", &Filler::partner).field("range", &Filler::range); }
};

struct DataLoaded : ::testing::Test {
  void SetUp() override {
    gCalls.clear();
    TypeRegistry::add(typeOf<Filler>());
    TypeRegistry::add(typeOf<Partner>());
  }
  World world;
  AssetStore assets;
  // Declared last because it is built from the world and the store, and members are initialised in
  // declaration order.
  SceneLoader loader{world, assets};
};

// A leaves its partner out and takes its own; B is inactive and names A, although it has a Partner
// itself.
const char* kPair = R"({ "objects": [
  { "name": "A", "components": [ { "component": "Partner" }, { "component": "Filler", "range": 7.5 } ] },
  { "name": "B", "active": false, "components": [ { "component": "Partner" },
      { "component": "Filler", "partner": "A" } ] } ] })";

TEST_F(DataLoaded, ComesOncePerLoadWithTheFieldsInAndBeforeAnyCreation) {
  world.frame();  // a running scene: creation happens inside the load
  ASSERT_TRUE(loader.loadText(kPair, "pair.json", LoadTarget::Scene)) << loader.problems()[0].text();
  SceneObject& a = *loader.roots()[0];
  SceneObject& b = *loader.roots()[1];
  EXPECT_EQ(gCalls, (std::vector<std::string>{"loaded A", "loaded B", "created A"}))
      << "every component of the load completes its fields before the first is created; inactive ones too";
  auto* fa = a.getComponent<Filler>();
  auto* fb = b.getComponent<Filler>();
  EXPECT_EQ(fa->rangeSeen, 7.5f);
  EXPECT_EQ(fa->partner.get(), a.getComponent<Partner>()) << "an empty field takes its own object's";
  EXPECT_EQ(fb->partner.get(), a.getComponent<Partner>()) << "a field the data set is kept";

  a.setActive(false);
  a.setActive(true);
  // B gets its first activation only here, long after its data was completed, and that must not
  // count as a second load.
  b.setActive(true);
  world.frames(2);
  EXPECT_EQ(fa->loads, 1) << "enabling again is no load";
  EXPECT_EQ(fb->loads, 1);

  auto& added = world.createObject("Added").addComponent<Filler>();
  world.frame();
  EXPECT_EQ(added.loads, 0) << "a component added by code has no data to complete";
}

TEST_F(DataLoaded, ComesOnTheTemplateAndAgainOnEachCloneBeforeItsCreation) {
  ASSERT_TRUE(loader.loadText(R"({ "objects": [ { "name": "T", "components": [ { "component": "Filler" } ],
      "children": [ { "name": "Part", "components": [ { "component": "Filler" }, { "component": "Partner" } ] } ] } ] })",
                              "t.json", LoadTarget::Templates))
      << loader.problems()[0].text();
  SceneObject& t = *loader.roots()[0];
  EXPECT_EQ(gCalls, (std::vector<std::string>{"loaded T", "loaded Part"}));
  world.frame();
  gCalls.clear();

  SceneObject& clone = world.instantiate(t);
  // The root gets the suffix and the child keeps its name; both are completed before either is
  // created, as in a load.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"loaded T(Clone)", "loaded Part", "created T(Clone)", "created Part"}));
  SceneObject& part = clone.transform().child(0)->object();
  EXPECT_EQ(part.getComponent<Filler>()->partner.get(), part.getComponent<Partner>())
      << "the template's filled reference points into the clone";
  EXPECT_EQ(t.getComponent<Filler>()->loads, 1) << "cloning leaves the template alone";
}

TEST_F(DataLoaded, AFailedLoadCompletesNothing) {
  // The first Filler is well formed, yet the misspelt field of the second keeps it from being
  // completed too.
  EXPECT_FALSE(loader.loadText(R"({ "objects": [ { "name": "X", "components": [ { "component": "Filler" },
      { "component": "Filler", "rnage": 2 } ] } ] })",
                               "bad.json", LoadTarget::Scene));
  EXPECT_TRUE(gCalls.empty());
}

}  // namespace
}  // namespace engine

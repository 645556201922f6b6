/*
 * Takes the scene loader from JSON to a running world. Good scenes are loaded either as live
 * objects or as templates, and the tests then follow references between objects, components,
 * assets and signals, before and after cloning. Bad scenes have to be refused with a file, a place
 * and a message, leaving neither objects nor assets behind. The Guard component carries one field
 * of each kind of reference the tests need and notes whether its data had arrived when it was
 * created.
 */
#include <gtest/gtest.h>

#include "engine/binding/CallbackList.h"
#include "engine/scene/SceneLoader.h"
#include "shared/FixedFloat.h"
#include "shared/SharedBool.h"
#include "shared/SharedKinds.h"
#include "shared/Signal.h"
#include "shared/SignalListener.h"

namespace engine {
namespace {

// A target for the loader's field reading: two asset references, a list of transforms, a reference
// to another component, one to an object, and a plain number whose default differs from the value
// in the scene.
class Guard final : public Component {
  ENGINE_COMPONENT(Guard, Component)

public:
  Ref<FixedFloat> speed;
  Ref<SharedBool> gameState;
  std::vector<Ref<Transform>> spots;
  Ref<Guard> buddy;
  Ref<SceneObject> marker;
  float range = 1.0f;
  // Set once in onCreate and true only for a guard whose data says 7.5; with the default of 1 it
  // stays false, so it proves the order of field reading and creation.
  bool createdWithRange = false;
  int shouts = 0;

  void onCreate() override { createdWithRange = range == 7.5f; }
  void Shout() { ++shouts; }

  static void describe(TypeBuilder<Guard>& t) {
    // The field names do double duty: they are the JSON keys, and for asset references also the
    // name of the asset taken when the key is left out. Renaming one can therefore change what
    // existing scenes bind to.
    t.field("speed", &Guard::speed)
        .field("gameState", &Guard::gameState)
        .field("spots", &Guard::spots)
        .field("buddy", &Guard::buddy)
        .field("marker", &Guard::marker)
        .field("range", &Guard::range)
        .method("Shout", &Guard::Shout);
  }
};

struct Loader : ::testing::Test {
  void SetUp() override {
    registerSharedKinds();
    // Registration comes before any load because the loader finds component types by the names in
    // the text; an unregistered one would be reported as unknown.
    TypeRegistry::add(typeOf<Guard>());
  }
  World world;
  AssetStore assets;
  SceneLoader loader{world, assets};
};

// The tests reach children of Level by index: A is 0, B is 1, Guard is 2 and Other is 3, so
// inserting a child means changing them. Guard names Level/Other, which comes after it, so
// references cannot be resolved while reading straight down. "Level/Guard#Guard" is an object path
// followed by a component type.
const char* kScene = R"({
  "assets": [
    { "asset": "FixedFloat", "name": "guardSpeed", "value": 2.5 },
    { "asset": "SharedBool", "name": "gameState" },
    { "asset": "Signal", "name": "alarm" }
  ],
  "objects": [
    { "name": "Level", "children": [
        { "name": "A", "position": [1, 0, 0] },
        { "name": "B", "position": [2, 0, 0], "rotation": [0, 90, 0] },
        { "name": "Guard", "layer": 3, "tag": "Enemy", "components": [
            { "component": "Guard", "speed": "guardSpeed", "gameState": "gameState", "range": 7.5,
              "spots": ["Level/A", "Level/B"], "buddy": "Level/Other", "marker": "Level/A" } ] },
        { "name": "Other", "components": [ { "component": "Guard" } ] }
    ] },
    { "name": "Wiring", "components": [
        { "component": "SignalListener", "event": "alarm",
          "response": { "entries": [ { "target": "Level/Guard#Guard", "method": "Shout" } ] } } ] }
  ]
})";

TEST_F(Loader, BuildsObjectsComponentsAndAssetsWithEveryReference) {
  ASSERT_TRUE(loader.loadText(kScene, "main.json", LoadTarget::Scene)) << loader.problems()[0].text();
  ASSERT_EQ(loader.roots().size(), 2U);
  SceneObject& level = *loader.roots()[0];
  SceneObject& guardObject = level.transform().child(2)->object();
  auto* guard = guardObject.getComponent<Guard>();
  ASSERT_NE(guard, nullptr);
  EXPECT_EQ(guardObject.layer(), 3);
  EXPECT_EQ(guardObject.tag(), "Enemy");
  EXPECT_EQ(guard->speed->get(), 2.5f);
  EXPECT_EQ(guard->gameState.get(), assets.find<SharedBool>("gameState"));
  ASSERT_EQ(guard->spots.size(), 2U);
  // Level has no position of its own, so the position of B is the one written in the data.
  EXPECT_EQ(guard->spots[1]->position(), Vec3(2, 0, 0));
  // Compared with a tolerance because the angle goes through float rotation maths and need not
  // come back as exactly 90.
  EXPECT_NEAR(guard->spots[1]->localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(guard->buddy.get(), level.transform().child(3)->object().getComponent<Guard>());
  // An object and its transform are both written as a plain path; the type of the field decides
  // which of the two the reference holds.
  EXPECT_EQ(guard->marker.get(), &level.transform().child(0)->object());

  world.frame();
  EXPECT_TRUE(guard->createdWithRange) << "fields are in place before the component is created";
  // Raised after the frame, when the scene is running; the guard and the listener sit under
  // different roots, so the binding has to reach across them.
  assets.find<Signal>("alarm")->raise();
  EXPECT_EQ(guard->shouts, 1) << "the listener bound in scene data calls the operation";
}

// The common case costs nothing to write: a left-out asset reference takes the asset of the
// field's name, from the file or from the store; naming another asset or null says otherwise,
// and references to objects never bind by name.
TEST_F(Loader, LeftOutAssetReferencesBindToTheAssetOfTheFieldsName) {
  // Made before the load and absent from the JSON, so a guard can only get it from the store.
  assets.create<FixedFloat>("speed");
  ASSERT_TRUE(loader.loadText(R"({
    "assets": [ { "asset": "SharedBool", "name": "gameState" }, { "asset": "SharedBool", "name": "otherState" } ],
    "objects": [
      { "name": "marker" },
      { "name": "Free", "components": [ { "component": "Guard" } ] },
      { "name": "Other", "components": [ { "component": "Guard", "gameState": "otherState" } ] },
      { "name": "None", "components": [ { "component": "Guard", "gameState": null, "speed": null } ] } ]
  })", "named.json", LoadTarget::Scene)) << loader.problems()[0].text();
  // Root 0 is the object "marker", placed there to tempt the field of that name, so the guards are
  // roots 1 to 3.
  const auto guard = [&](std::size_t root) { return loader.roots()[root]->getComponent<Guard>(); };
  EXPECT_EQ(guard(1)->gameState.get(), assets.find<SharedBool>("gameState"));
  EXPECT_EQ(guard(1)->speed.get(), assets.find<FixedFloat>("speed")) << "assets already in the store bind too";
  EXPECT_FALSE(guard(1)->marker.isAssigned()) << "only asset references bind by name";
  EXPECT_EQ(guard(2)->gameState.get(), assets.find<SharedBool>("otherState"));
  EXPECT_EQ(guard(2)->speed.get(), assets.find<FixedFloat>("speed"));
  // A written null differs from a missing key: it keeps the reference empty although an asset of
  // that name exists.
  EXPECT_FALSE(guard(3)->gameState.isAssigned());
  EXPECT_FALSE(guard(3)->speed.isAssigned());
}

TEST_F(Loader, EveryProblemIsNamedWithItsPlaceAndNothingIsMade) {
  struct Case {
    const char* what;
    const char* json;
    const char* where;
    const char* message;
  };
  const Case cases[] = {
      {"not JSON", "{\n  \"objects\": [ }", "line 2, column 16", "not valid JSON"},
      {"a missing name", R"({"objects":[{"layer":1}]})", "/objects/0/name", "missing the object's name"},
      {"an unknown component", R"({"objects":[{"name":"X","components":[{"component":"Gaurd"}]}]})",
       "/objects/0/components/0/component", "unknown component type 'Gaurd'"},
      {"a typo in a field", R"({"objects":[{"name":"X","components":[{"component":"Guard","rnage":2}]}]})",
       "/objects/0/components/0/rnage", "unknown field 'rnage' of Guard"},
      {"a wrong type", R"({"objects":[{"name":"X","components":[{"component":"Guard","range":"far"}]}]})",
       "/objects/0/components/0/range", "expected a number, found text"},
      {"a missing asset", R"({"objects":[{"name":"X","components":[{"component":"Guard","speed":"fast"}]}]})",
       "/objects/0/components/0/speed", "no asset named 'fast'"},
      {"an asset of the wrong kind",
       R"({"assets":[{"asset":"SharedBool","name":"b"}],"objects":[{"name":"X","components":[{"component":"Guard","speed":"b"}]}]})",
       "/objects/0/components/0/speed", "'b' is a SharedBool, not a FixedFloat"},
      {"a missing object", R"({"objects":[{"name":"X","components":[{"component":"Guard","spots":["X/Nope"]}]}]})",
       "/objects/0/components/0/spots/0", "no object or asset named 'X/Nope'"},
      {"an asset named as a left-out field but of another kind",
       R"({"assets":[{"asset":"SharedBool","name":"speed"}],"objects":[{"name":"X","components":[{"component":"Guard"}]}]})",
       "/objects/0/components/0/speed", "would bind by its name to the asset 'speed', a SharedBool, not a FixedFloat"},
      {"a layer out of range", R"({"objects":[{"name":"X","layer":40}]})", "/objects/0/layer", "expected a layer from 0 to 31"},
      {"a short position", R"({"objects":[{"name":"X","position":[1,2]}]})", "/objects/0/position",
       "expected a list of 3 numbers"},
      {"a number beyond a double", R"({"objects":[{"name":"X","position":[1,-1e999,0]}]})", "/objects/0/position/1",
       "the number -1e999 is out of range"},
      {"a number beyond a float", R"({"objects":[{"name":"X","position":[1,0,1e300]}]})", "/objects/0/position/2",
       "out of range"},
      {"a field beyond a float", R"({"objects":[{"name":"X","components":[{"component":"Guard","range":-3e39}]}]})",
       "/objects/0/components/0/range", "out of range"},
      {"a top entry with a slash", R"({"obj/ects":[]})", "/obj~1ects", "unknown entry"},
      {"an object entry with a tilde", R"({"objects":[{"name":"X","la~yer":1}]})", "/objects/0/la~0yer",
       "unknown entry of an object"},
      {"a field of a child's second component",
       R"({"objects":[{"name":"X"},{"name":"Y","children":[{"name":"Z","components":[{"component":"Guard"},{"component":"Guard","range":"far"}]}]}]})",
       "/objects/1/children/0/components/1/range", "expected a number, found text"},
      {"a field of an asset", R"({"assets":[{"asset":"SharedBool","name":"a"},{"asset":"FixedFloat","name":"f","value":"x"}]})",
       "/assets/1/value", "expected a number, found text"},
  };
  for (const Case& c : cases) {
    // Counted anew for each case, so a leftover is blamed on the case that made it.
    const std::size_t before = world.rootObjects().size();
    EXPECT_FALSE(loader.loadText(c.json, "bad.json", LoadTarget::Scene)) << c.what;
    ASSERT_FALSE(loader.problems().empty()) << c.what;
    const LoadProblem& p = loader.problems()[0];
    EXPECT_EQ(p.file, "bad.json");
    EXPECT_EQ(p.where, c.where) << c.what;
    EXPECT_NE(p.what.find(c.message), std::string::npos) << c.what << ": " << p.what;
    // The count is taken after a frame, so objects whose arrival or removal waits for the next
    // frame are included.
    world.frame();
    EXPECT_EQ(world.rootObjects().size(), before) << c.what << ": a failed load leaves nothing behind";
  }
  // The case with the wrong kind of asset declares a valid 'b'; it must go because a later part of
  // the same file failed.
  EXPECT_EQ(assets.find<SharedBool>("b"), nullptr) << "no asset of a failed load is kept";
}

// Twenty thousand objects each inside the one before: refused with a place, never a crash,
// whether the nesting comes as text or as a tree built by code.
TEST_F(Loader, DeepNestingIsAProblemNotACrash) {
  constexpr int kDepth = 20000;
  std::string text;
  // Each round opens an object and its children list without closing them; the second loop adds
  // the matching closers, so the text is valid JSON and only its depth is at fault.
  for (int i = 0; i < kDepth; ++i) text += R"({"name":"N","children":[)";
  text += R"({"name":"Leaf"})";
  for (int i = 0; i < kDepth; ++i) text += "]}";
  EXPECT_FALSE(loader.loadText(R"({"objects":[)" + text + "]}", "deep.json", LoadTarget::Scene));
  ASSERT_EQ(loader.problems().size(), 1u);
  // rfind with start 0 matches only at the beginning, so this asks whether the place starts with
  // that path; the exact depth of the limit is left open.
  EXPECT_EQ(loader.problems()[0].where.rfind("/objects/0/children/0/children/0/", 0), 0u) << loader.problems()[0].where;
  EXPECT_NE(loader.problems()[0].what.find("nested deeper than"), std::string::npos) << loader.problems()[0].what;

  Json doc = Json::object();
  // Points at the value to be filled next. Each round puts a one-object list there and steps to
  // that object's new "children" entry, so the tree is built without recursion.
  Json* at = &doc["objects"];
  for (int i = 0; i < kDepth; ++i) {
    *at = Json::array({Json{{"name", "N"}}});
    at = &(*at)[0]["children"];
  }
  // Goes in through load instead of loadText, so no parser sees the depth first and the loader's
  // own check on objects has to stop it.
  EXPECT_FALSE(loader.load(doc, "built", LoadTarget::Scene));
  ASSERT_EQ(loader.problems().size(), 1u);
  EXPECT_NE(loader.problems()[0].what.find("objects nested deeper than"), std::string::npos) << loader.problems()[0].what;
  world.frame();
  EXPECT_TRUE(world.rootObjects().empty());
}

TEST_F(Loader, TemplatesLoadWithoutRunningAndCloneWithTheirReferences) {
  ASSERT_TRUE(loader.loadText(kScene, "levels.json", LoadTarget::Templates));
  world.frame();
  SceneObject& level = *loader.roots()[0];
  // Templates stay inert even after the frame above: their fields are filled, but onCreate has not
  // run.
  EXPECT_TRUE(level.isTemplate());
  auto* templateGuard = level.transform().child(2)->object().getComponent<Guard>();
  EXPECT_FALSE(templateGuard->wasCreated());
  SceneObject& clone = world.instantiate(level);
  auto* guard = clone.transform().child(2)->object().getComponent<Guard>();
  // No frame runs between cloning and this check, so the clone is created inside instantiate, with
  // the copied range already in place.
  EXPECT_TRUE(guard->createdWithRange);
  // "Level/A" was resolved to the template's child; in the clone the same field has to point at
  // the clone's own child, or moving one would move the other's spots.
  EXPECT_EQ(guard->spots[0].get(), &clone.transform().child(0)->object().transform());
}

}  // namespace
}  // namespace engine

// The small components that let scene data wire objects, shared variables and events:
// each loaded from data and run through the frame loop, as the game uses them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneLoader.h"
#include "level/WispTypes.h"
#include "shared/ObjectList.h"
#include "shared/SharedObject.h"
#include "shared/Signal.h"
#include "engine/physics/BoxCollider.h"
#include "ui/BoxColliderGizmo.h"
#include "ui/LifecycleCallbacks.h"
#include "ui/ObjectListAdapter.h"
#include "ui/ParticleSystemHelper.h"
#include "ui/ParticlesController.h"
#include "ui/TransfomInspectorAdapter.h"

namespace {

using engine::Vec3;

// Writes down what the callback lists ask of it.
class Tally final : public engine::Component {
  ENGINE_COMPONENT(Tally, engine::Component)

public:
  std::vector<std::string> notes;
  void Note(std::string what) { notes.push_back(std::move(what)); }

  // The name given here is what a callback entry's "method" refers to, so the JSON below depends
  // on the spelling "Note".
  static void describe(engine::TypeBuilder<Tally>& t) { t.method("Note", &Tally::Note); }
};

// The loader works on world and assets and is therefore declared after them. The log capture
// exists before any test body runs, so lines written while loading count in the checks for an
// empty log.
struct Wired : ::testing::Test {
  void SetUp() override {
    registerWispTypes();
    // Tally is local to these tests, so it is registered here by hand; the data can only name
    // component types the registry knows.
    engine::TypeRegistry::add(engine::typeOf<Tally>());
  }
  // ASSERT_TRUE needs a function returning void and leaves only this function when it fails, so
  // the calling test still runs on. The first problem is read only in that failing case, when the
  // loader has something to report.
  void load(const char* json, engine::LoadTarget target = engine::LoadTarget::Scene) {
    ASSERT_TRUE(loader.loadText(json, "wiring.json", target)) << loader.problems()[0].text();
  }
  // The lookup result is dereferenced unchecked: the name must belong to an object that is in the
  // world at that moment.
  engine::SceneObject& object(const char* name) { return *world.findObject(name); }

  engine::World world;
  engine::AssetStore assets;
  engine::SceneLoader loader{world, assets};
  engine::LogCapture log;
};

TEST_F(Wired, LifecycleCallbacksRunEachListAtEachOccurrenceOfItsMoment) {
  // Builds a callback list with one entry that calls Note on the Tally component with the given
  // word. A target is written as the object's name, a hash sign and the component type.
  auto note = [](const char* what) {
    return std::string(R"({ "entries": [ { "target": "Tally#Tally", "method": "Note", "argument": ")") + what + R"(" } ] })";
  };
  const std::string json = R"({ "objects": [ { "name": "Tally", "components": [ { "component": "Tally" } ] },
      { "name": "Watched", "components": [ { "component": "LifecycleCallbacks", "CreatedCallback": )" +
                           note("created") + R"(, "ActivatedCallback": )" + note("enabled") +
                           R"(, "FirstFrameCallback": )" + note("first") + R"(, "DeactivatedCallback": )" +
                           note("disabled") + R"(, "RemovedCallback": )" + note("removed") + R"( } ] },
      { "name": "Bare", "components": [ { "component": "LifecycleCallbacks" } ] } ] })";
  load(json.c_str());
  // The reference stays good for the whole test because the Tally object is not among those
  // destroyed below.
  auto& notes = object("Tally").getComponent<Tally>()->notes;
  world.frame();
  EXPECT_EQ(notes, (std::vector<std::string>{"created", "enabled", "first"}));

  notes.clear();
  // Each round adds one "disabled" and one "enabled". The frame that follows would add another
  // "first" if that list ran on every activation rather than once.
  for (int i = 0; i < 2; ++i) {
    object("Watched").setActive(false);
    object("Watched").setActive(true);
    world.frame();
  }
  EXPECT_EQ(notes, (std::vector<std::string>{"disabled", "enabled", "disabled", "enabled"}))
      << "enabling and disabling run their lists every time, the others never again";

  notes.clear();
  // Watched is active when it is destroyed, so its deactivation list runs before its removal list.
  // Bare has no lists at all and goes through the same steps, which is what the empty log below is
  // about.
  world.destroy(object("Watched"));
  world.destroy(object("Bare"));
  world.frame();
  EXPECT_EQ(notes, (std::vector<std::string>{"disabled", "removed"}));
  EXPECT_TRUE(log.lines().empty()) << "empty lists are skipped without a word";
}

TEST_F(Wired, SharedObjectSetterPublishesItsObjectEachTimeItIsEnabledAndAClonePublishesItself) {
  load(R"({ "assets": [ { "asset": "SharedObject", "name": "current" } ], "objects": [
      { "name": "Other" },
      { "name": "Marker", "components": [ { "component": "SharedObjectSetter", "objectVariable": "current" } ] } ] })");
  auto& current = *assets.find<SharedObject>("current");
  world.frame();
  EXPECT_EQ(current.get().get(), &object("Marker"));

  // Another object is put into the variable first, since otherwise a second write of Marker could
  // not be told from no write.
  current.set(engine::Ref<engine::SceneObject>(object("Other")));
  object("Marker").setActive(false);
  // Disabling leaves the variable as it is; the setter neither clears nor rewrites it.
  EXPECT_EQ(current.get().get(), &object("Other"));
  object("Marker").setActive(true);
  EXPECT_EQ(current.get().get(), &object("Marker")) << "written again on enabling";

  // No frame runs between cloning and the check, so the clone has to publish itself within
  // instantiate().
  engine::SceneObject& clone = world.instantiate(object("Marker"));
  EXPECT_EQ(current.get().get(), &clone) << "a clone publishes the clone, not its original";
}

TEST_F(Wired, ObjectListAdapterAddsAndRemovesAndWithoutAListDoesNothing) {
  // The objects name "coins" and "pay" although the assets come later in the text, so references
  // must resolve whatever the order of the two sections. One signal drives both adapters, the one
  // with a list and the one without.
  load(R"({ "objects": [
      { "name": "Coin" },
      { "name": "Bank", "components": [ { "component": "ObjectListAdapter", "objectList": "coins" } ] },
      { "name": "Nowhere", "components": [ { "component": "ObjectListAdapter" } ] },
      { "name": "Wiring", "components": [ { "component": "SignalListener", "event": "pay", "response": { "entries": [
          { "target": "Bank#ObjectListAdapter", "method": "Add", "argument": "Coin" },
          { "target": "Nowhere#ObjectListAdapter", "method": "Add", "argument": "Coin" } ] } } ] } ],
    "assets": [ { "asset": "ObjectList", "name": "coins" }, { "asset": "Signal", "name": "pay" } ] })");
  world.frame();
  auto& coins = *assets.find<ObjectList>("coins");
  // raise() runs the responses before it returns, so the count is read without another frame. It
  // is 1, not 2, because Nowhere has no list to add to.
  assets.find<Signal>("pay")->raise();
  ASSERT_EQ(coins.count(), 1);
  EXPECT_EQ(coins.at(0).get(), &object("Coin"));

  engine::Ref<engine::SceneObject> coin(object("Coin"));
  object("Bank").getComponent<ObjectListAdapter>()->Remove(coin);
  EXPECT_EQ(coins.count(), 0);
  object("Nowhere").getComponent<ObjectListAdapter>()->Remove(coin);
  EXPECT_TRUE(log.lines().empty()) << "no list, no word";
}

TEST_F(Wired, ParticleHelpersTakeTheirOwnSystemAndPlayIfNotPlayingNeverRestartsOne) {
  // With playOnAwake off the system starts out stopped, so the first PlayIfNotPlaying is what
  // starts it. A duration of 10 s keeps it from ending by itself during the few frames played
  // here.
  load(R"({ "objects": [ { "name": "Sparkle", "components": [
      { "component": "ParticleSystem", "main": { "playOnAwake": false, "duration": 10 } },
      { "component": "ParticleSystemHelper" }, { "component": "ParticlesController" } ] } ] })");
  world.frame();
  auto& system = *object("Sparkle").getComponent<engine::ParticleSystem>();
  auto& helper = *object("Sparkle").getComponent<ParticleSystemHelper>();
  auto& controller = *object("Sparkle").getComponent<ParticlesController>();
  EXPECT_EQ(controller.particle.get(), &system) << "its own system, taken before the first frame";

  helper.PlayIfNotPlaying();
  EXPECT_TRUE(system.isPlaying()) << "the helper has its own object's system from the data";
  world.frames(5);
  // Five frames have gone by at this point. After a restart the single frame below could bring the
  // time only to about a fifth of this value, so a larger one proves that the system went on.
  const float into = system.time();
  ASSERT_GT(into, 0.0f);
  helper.PlayIfNotPlaying();
  world.frame();
  EXPECT_GT(system.time(), into) << "a playing system goes on from where it was";

  controller.Stop();
  EXPECT_FALSE(system.isPlaying());
  // Particles are emitted by hand after Stop so that Clear has something to remove.
  system.emit(3);
  controller.Clear();
  EXPECT_EQ(system.particleCount(), 0);
  controller.Play();
  EXPECT_TRUE(system.isPlaying());
}

TEST_F(Wired, TransfomInspectorAdapterMovesAndTurnsItsTargetFromTheStartItRemembers) {
  // Room stands at x = 10 without turn or scale, so Door's local (1, 2, 3) is (11, 2, 3) in the
  // world. The gap of 10 makes each check below tell world from local coordinates.
  load(R"({ "objects": [ { "name": "Room", "position": [10, 0, 0], "children": [
      { "name": "Door", "position": [1, 2, 3], "components": [ { "component": "TransfomInspectorAdapter" } ] } ] } ] })");
  engine::Transform& door = object("Door").transform();
  auto& adapter = *object("Door").getComponent<TransfomInspectorAdapter>();
  // The adapter remembers its start during this frame, so it has to run before the first MoveTo.
  world.frame();
  EXPECT_EQ(adapter.target.get(), &door) << "its own transform when none is set";

  adapter.MoveTo({5, 5, 5});
  EXPECT_EQ(door.position(), Vec3(5, 5, 5));
  adapter.ResetStartPosition();
  EXPECT_EQ(door.position(), Vec3(11, 2, 3)) << "back where it was before its first frame";
  // The world value (11, 2, 3) is written as a local position, which puts Door at (21, 2, 3) in
  // the world, not back at its start.
  adapter.ResetStartLocalPosition();
  EXPECT_EQ(door.localPosition(), Vec3(11, 2, 3)) << "the remembered world position, taken as local";
  // Only the remembered start changes here; Door moves with the next call, to 10 + 4 on x.
  adapter.SetStartPosition({0, 1, 0});
  adapter.MoveToLocal({4, 4, 4});
  EXPECT_EQ(door.position(), Vec3(14, 4, 4));
  adapter.ResetStartPosition();
  EXPECT_EQ(door.position(), Vec3(0, 1, 0)) << "SetStartPosition replaced the start";
  // A local position of zero is Room's own place, (10, 0, 0), while a world position of zero needs
  // a local x of -10.
  adapter.ResetLocalPosition();
  EXPECT_EQ(door.position(), Vec3(10, 0, 0));
  adapter.ResetPosition();
  EXPECT_EQ(door.position(), Vec3(0, 0, 0));

  adapter.MoveTo({1, 0, 0});
  adapter.RotateTo({0, 90, 0});
  EXPECT_EQ(door.position(), Vec3(1, 0, 0)) << "turning leaves the position alone";
  const Vec3 forward = door.forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-5f) << "a quarter turn about the vertical: forward becomes right";
  EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
  // Room now has a quarter turn of its own, so Door's local 90 degrees add up to 180 in the world.
  // Clearing the local rotation leaves Room's 90, and clearing the world rotation leaves 0.
  object("Room").transform().setEulerAngles({0, 90, 0});
  adapter.RotateToLocal({0, 90, 0});
  EXPECT_NEAR(door.eulerAngles().y, 180.0f, 1e-3f) << "local: on top of the parent's turn";
  adapter.ResetLocalRotation();
  EXPECT_NEAR(door.eulerAngles().y, 90.0f, 1e-3f);
  adapter.ResetRotation();
  EXPECT_NEAR(door.eulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(Wired, ABoxColliderGizmoWrittenWithoutItsColliderTakesTheOneOnItsObject) {
  load(R"({ "objects": [ { "name": "Bed", "components": [ { "component": "BoxCollider" }, { "component": "BoxColliderGizmo" } ] },
      { "name": "Bare", "components": [ { "component": "BoxColliderGizmo" } ] } ] })");
  // Reads the gizmo's reference through its type description: the field is found by name, its
  // address inside this component gives the reference's id, and the id is looked up among the live
  // objects. An unset reference ends in nullptr. Renaming the field in the description breaks the
  // lookup.
  auto collider = [&](const char* name) {
    engine::Component& gizmo = *object(name).getComponent<BoxColliderGizmo>();
    const engine::FieldInfo* f = gizmo.typeInfo().findField("boxCollider");
    return engine::EngineObject::find(f->ops->refId(f->address(&gizmo)));
  };
  // No frame has run, so the collider must already be taken by the time loading is done.
  EXPECT_EQ(collider("Bed"), object("Bed").getComponent<engine::BoxCollider>());
  EXPECT_EQ(collider("Bare"), nullptr);
}

}  // namespace

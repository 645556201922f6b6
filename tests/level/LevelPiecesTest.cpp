// The ghost and the busters of a level come from the pieces of scene data, with their
// bindings; the level file's numbers go on top, a buster's own timings over the level's.
// A piece that does not load is reported at its place in the pieces' file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "engine/physics/RigidBody.h"
#include "gameplay/GhostBuster.h"
#include "gameplay/GhostDisplacement.h"
#include "gameplay/RigidbodyVelocityLimiter.h"
#include "level/LevelPieces.h"
#include "shared/ObjectList.h"
#include "shared/SignalListener.h"
#include "support/Fields.h"
#include "support/GameFixture.h"
#include "support/RoadsLevel.h"
#include "support/TempFolder.h"

namespace {

using testing_support::GameFixture;

// Looks at direct children only and returns the first match. It throws when there is none, which
// fails the test with the missing name and lets callers use the result as a reference.
engine::SceneObject& child(const engine::SceneObject& parent, const std::string& name) {
  for (const engine::Transform* t : parent.transform().children())
    if (t->object().name() == name) return t->object();
  throw std::runtime_error("no " + name + " under " + parent.name());
}

// The operations the object's listeners call on `event`.
std::vector<std::string> heard(const engine::SceneObject& o, const std::string& event) {
  // Listeners are matched by the name of their event, so each one needs an event bound. The
  // methods come in component order, then entry order.
  std::vector<std::string> methods;
  for (const auto& c : o.components())
    if (const auto* l = dynamic_cast<const SignalListener*>(c.get()); l != nullptr && l->event->name() == event)
      for (const auto& e : l->response.entries) methods.push_back(e.method);
  return methods;
}

TEST(LevelPieces, BustersTakeTheirOwnTimingsOverTheLevelsAndThePiecesBindings) {
  LevelPlan plan = testing_support::roadsLevel(90.0f);
  plan.catchDelay = 1.0f;
  plan.lookAtSpotDuration = 0.4f;
  // Each buster has one timing of its own and takes the other from the level: Buster0 ends with
  // 0.1 and 1.0, Buster1 with 0.4 and 2.5. The look duration arrives in lookAtSoptSpeed, the catch
  // delay in animDur.
  plan.busters[0].lookAtSpotDuration = 0.1f;
  plan.busters[1].catchDelay = 2.5f;
  GameFixture game({{plan, false}});
  ASSERT_TRUE(game.built) << game.problems[0].text();
  // This is entry 0 of the level list, looked at before the test lets the game run on to
  // gameplayStart below.
  const engine::SceneObject& level = *game.assets.find<ObjectList>("levels")->at(0).get();

  const auto& walker = *child(level, "Buster0").getComponent<GhostBuster>();
  const auto& post = *child(level, "Buster1").getComponent<GhostBuster>();
  EXPECT_FLOAT_EQ(walker.lookAtSoptSpeed->get(), 0.1f);
  EXPECT_FLOAT_EQ(walker.animDur->get(), 1.0f) << "no catch delay of its own: the level's";
  EXPECT_FLOAT_EQ(post.animDur->get(), 2.5f);
  EXPECT_FLOAT_EQ(post.lookAtSoptSpeed->get(), 0.4f);

  // Compares addresses: the field must hold the very asset in the store, not one with an equal
  // value.
  EXPECT_EQ(walker.gameState.get(), game.assets.find<SharedBool>("gameState")) << "bound by the field's name";
  EXPECT_EQ(walker.levelFail.get(), game.assets.find<Signal>("levelFailed")) << "named in the piece";
  EXPECT_EQ(heard(child(level, "Buster1"), "ghostCaught"), std::vector<std::string>{"BustersWin"});
  const engine::SceneObject& ghost = child(level, "Ghost");
  EXPECT_EQ(ghost.getComponent<GhostDisplacement>()->joyVector.get(), game.assets.find<SharedVector2>("joyVector"));
  EXPECT_EQ(heard(ghost, "touchStarted"), std::vector<std::string>{"OnMovement"});
  EXPECT_EQ(heard(ghost, "reaperDeath"), std::vector<std::string>{"EnterBody"});

  // In play, the ghost's limiter caps the body beside it in the piece at the level's glide.
  ASSERT_GT(game.framesUntil("gameplayStart"), 0);
  engine::SceneObject& playing = child(*game.level(), "Ghost");
  auto& limiter = *playing.getComponent<RigidbodyVelocityLimiter>();
  // The limiter must point at the body of its own ghost in the level being played, not at the one
  // of the list's entry.
  EXPECT_EQ(testing_support::field<engine::Ref<engine::RigidBody>>(limiter, "rigidbody").get(),
            playing.getComponent<engine::RigidBody>());
  EXPECT_FLOAT_EQ(limiter.currentMaxVelocity(), plan.ghostSpeed);
}

TEST(LevelPieces, APieceThatDoesNotLoadIsReportedAtItsPlaceInTheFile) {
  const std::string shipped = testing_support::sourcePath("data/scenes/");
  // Parsed once; each case edits a copy, so the changes do not add up.
  engine::Json pieces = engine::Json::parse(std::ifstream(shipped + LevelPieces::kFileName));
  struct Case {
    const char* what;
    std::function<void(engine::Json&)> change;
    const char* where;
    const char* message;
  };
  // The indices rest on the order of the shipped file: object 1 is the piece for Buster0, with its
  // GhostBuster as component 2, and object 2 is the Reaper. There are three objects, so the added
  // copy of the first lands at index 3. An asset left unbound is reported without a place, and its
  // message names the object and field instead.
  const Case cases[] = {
      {"a misspelt asset", [](engine::Json& p) { p["objects"][1]["components"][2]["levelFail"] = "levelFial"; },
       "/objects/1/components/2/levelFail", "no asset named 'levelFial'"},
      {"a shared asset left unbound", [](engine::Json& p) { p["objects"][1]["components"][2]["ghostFounded"] = nullptr; }, "",
       "Buster0's GhostBuster.ghostFounded is bound to no asset"},
      {"a missing piece", [](engine::Json& p) { p["objects"].erase(2); }, "/objects", "no piece named 'Reaper'"},
      {"a piece twice", [](engine::Json& p) { p["objects"].push_back(p["objects"][0]); }, "/objects/3/name",
       "a second piece named 'Ghost'"},
  };
  // The pieces' file is looked for beside main.json, so the shipped scene is copied to where each
  // changed version is written.
  testing_support::TempFolder folder;
  std::filesystem::copy_file(shipped + "main.json", folder.file("main.json"));
  for (const Case& c : cases) {
    engine::Json changed = pieces;
    c.change(changed);
    std::ofstream(folder.file(LevelPieces::kFileName)) << changed.dump(1);
    // A new world and store for each case, so nothing from one failed build reaches the next.
    engine::World world;
    engine::AssetStore assets;
    std::vector<engine::LoadProblem> problems;
    EXPECT_FALSE(MainScene::build(world, assets, folder.file("main.json"), {{testing_support::roadsLevel(90.0f), false}}, problems))
        << c.what;
    // Guards the reads of problems[0]. More problems may follow it; the checks look at the first.
    ASSERT_FALSE(problems.empty()) << c.what;
    EXPECT_EQ(problems[0].file, folder.file(LevelPieces::kFileName)) << c.what;
    EXPECT_EQ(problems[0].where, c.where) << c.what << ": " << problems[0].text();
    EXPECT_NE(problems[0].what.find(c.message), std::string::npos) << c.what << ": " << problems[0].text();
  }
}

}  // namespace

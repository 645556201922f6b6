/*
 * Checks how the level's moments set the outcome flag and which events they raise. Winning sets
 * the shared flag and starting gameplay clears it; when the end panel is hidden, the flag decides
 * between the next level and a reload. The fixture binds a recorder to each event, so a test calls
 * moments on the manager and compares the names heard, in order.
 */
#include <gtest/gtest.h>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "gameplay/GameManager.h"
#include "support/Fields.h"

namespace {

using engine::Ref;
using testing_support::field;

struct Flow {
  engine::World world;
  engine::AssetStore assets;
  GameManager& manager = world.createObject("GameManager").addComponent<GameManager>();
  SharedBool& state = assets.create<SharedBool>("gameState");
  std::vector<std::string> raised;

  Flow() {
    field<Ref<SharedBool>>(manager, "gameState") = Ref<SharedBool>(state);
    for (const char* name : {"OnGameplayStart", "OnLevelWin", "OnLevelFail", "OnLevelRetry", "RequestNextLevel",
                             "RequestReloadLevel"}) {
      Signal& s = assets.create<Signal>(name);
      s.bind(manager, [this, name] { raised.emplace_back(name); });
      // One name serves as the asset's name, the manager's field and the recorded text, so it must
      // match the field's name exactly.
      field<Ref<Signal>>(manager, name) = Ref<Signal>(s);
    }
    // The first frame runs after the references are filled in, so the manager starts up with them.
    world.frame();
  }
};

TEST(GameManager, TheOutcomeDecidesWhichRequestFollowsTheEndPanel) {
  struct Case {
    const char* what;
    std::vector<void (BaseGameManager::*)()> moments;
    const char* request;
  };
  const Case cases[] = {
      {"a win", {&BaseGameManager::StartGameplay, &BaseGameManager::LevelWin}, "RequestNextLevel"},
      {"a loss", {&BaseGameManager::StartGameplay, &BaseGameManager::LevelFail}, "RequestReloadLevel"},
      {"no outcome since the start", {&BaseGameManager::LevelWin, &BaseGameManager::StartGameplay}, "RequestReloadLevel"},
      {"a retry after a win keeps the win", {&BaseGameManager::LevelWin, &BaseGameManager::LevelRetry}, "RequestNextLevel"},
  };
  for (const Case& c : cases) {
    Flow f;
    for (auto moment : c.moments) (f.manager.*moment)();
    // Drops what the moments themselves raised, leaving just the request to compare.
    f.raised.clear();
    f.manager.OnHideEndGamePanel();
    EXPECT_EQ(f.raised, std::vector<std::string>{c.request}) << c.what;
  }
}

TEST(GameManager, LevelLoadedStartsGameplayAndEveryMomentRaisesItsEvent) {
  Flow f;
  // Set beforehand, so that a false flag afterwards proves the load cleared it.
  f.state.set(true);
  f.manager.OnLevelLoaded();
  EXPECT_FALSE(f.state.get());
  f.manager.LevelWin();
  f.manager.LevelWin();
  EXPECT_TRUE(f.state.get());
  f.manager.LevelRetry();
  EXPECT_TRUE(f.state.get()) << "a retry does not touch the outcome";
  EXPECT_EQ(f.raised, (std::vector<std::string>{"OnGameplayStart", "OnLevelWin", "OnLevelWin", "OnLevelRetry"}));
}

TEST(GameManager, MissingReferencesFollowTheirRules) {
  Flow f;
  engine::LogCapture log;
  field<Ref<Signal>>(f.manager, "OnLevelWin").reset();
  f.manager.LevelWin();
  EXPECT_TRUE(f.state.get()) << "an unassigned event is skipped, the flag still written";
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0U);

  // Unlike the win event above, a request is required: without it the call fails and the guard
  // returns false.
  field<Ref<Signal>>(f.manager, "RequestNextLevel").reset();
  f.raised.clear();
  // Called the way scene data calls it, so the engine's guard reports the missing event.
  EXPECT_FALSE(engine::runGuarded(&f.manager, [&] { f.manager.OnHideEndGamePanel(); }));
  EXPECT_TRUE(f.raised.empty());
  EXPECT_EQ(log.count(engine::LogLevel::Error, "field 'RequestNextLevel' is not assigned"), 1U);

  field<Ref<SharedBool>>(f.manager, "gameState").reset();
  EXPECT_FALSE(engine::runGuarded(&f.manager, [&] { f.manager.StartGameplay(); }));
  EXPECT_TRUE(f.raised.empty()) << "nothing is raised without the outcome flag";
}

}  // namespace

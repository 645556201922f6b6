/*
 * Exercises the static Instance() lookups of Singleton and SingletonAsset. Scoreboard, a
 * component, is found in the scene or made on demand, and reads return null with a warning after
 * one has been destroyed or the world has quit, until a new World is made. Balance, an asset, is
 * found but not made, so its lookup gives null until a store holds one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "util/Singleton.h"
#include "util/SingletonAsset.h"

namespace {

class Scoreboard final : public Singleton<Scoreboard> {
  ENGINE_COMPONENT(Scoreboard, Singleton<Scoreboard>)

public:
  int score = 0;
  static void describe(engine::TypeBuilder<Scoreboard>&) {}
};

class Balance final : public SingletonAsset<Balance> {
  ENGINE_ASSET(Balance, SingletonAsset<Balance>)

public:
  static void describe(engine::TypeBuilder<Balance>&) {}
};

// The full text of the warning, which the log counts below are matched against.
constexpr const char* kGone = "[Singleton] Instance 'Scoreboard' already destroyed. Returning null.";

TEST(Singleton, MakesOneInstanceThatSurvivesASceneLoad) {
  engine::World world;
  world.frame();
  Scoreboard* first = Scoreboard::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->object().name(), "Scoreboard (Singleton)");
  EXPECT_TRUE(first->object().isPersistent());
  // Counted after the first read has made its object, so a second one would show.
  const std::size_t objects = world.objectCount();
  EXPECT_EQ(Scoreboard::Instance(), first);
  EXPECT_EQ(world.objectCount(), objects) << "the second read makes nothing";

  // A replacement instance would start at 0, so the 7 shows that the component's state came
  // through the load.
  first->score = 7;
  world.loadScene([](engine::World& w) { w.createObject("Next level"); });
  world.frames(2);
  ASSERT_EQ(Scoreboard::Instance(), first);
  EXPECT_EQ(Scoreboard::Instance()->score, 7);
}

TEST(Singleton, FindsTheOnePlacedInTheSceneAndShutsDownWhenOneIsDestroyed) {
  engine::World world;
  engine::SceneObject& placed = world.createObject("Board");
  auto& board = placed.addComponent<Scoreboard>();
  engine::SceneObject& spare = world.createObject("Spare");
  spare.addComponent<Scoreboard>();
  world.frame();
  // Both boards are already counted, so a lookup that made a third object would fail the check
  // below.
  const std::size_t objects = world.objectCount();
  EXPECT_EQ(Scoreboard::Instance(), &board);
  EXPECT_EQ(world.objectCount(), objects);
  EXPECT_FALSE(placed.isPersistent()) << "a placed instance is left as it is";

  engine::LogCapture log;
  world.destroy(spare);  // any T destroyed shuts the lookups down, even a second one
  world.frame();
  EXPECT_EQ(Scoreboard::Instance(), nullptr);
  EXPECT_EQ(Scoreboard::Instance(), nullptr);
  EXPECT_EQ(log.count(engine::LogLevel::Warning, kGone), 2U) << "one warning a read";
}

TEST(Singleton, ShutsDownAtQuitAndAWorldMadeAfterwardsServesAgain) {
  engine::LogCapture log;
  {
    engine::World world;
    world.frame();
    ASSERT_NE(Scoreboard::Instance(), nullptr);
    world.quit();
    EXPECT_EQ(Scoreboard::Instance(), nullptr);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, kGone), 1U);
  }
  engine::World again;  // likely at the same address as the last
  again.frame();
  Scoreboard* fresh = Scoreboard::Instance();
  ASSERT_NE(fresh, nullptr);
  // The owner is checked because an address can be reused and proves nothing about which world
  // made the instance.
  EXPECT_EQ(&fresh->world(), &again);
}

TEST(SingletonAsset, FindsALoadedAssetOnceThereIsOne) {
  // This empty result must not be remembered, or the read after create would still give null.
  EXPECT_EQ(Balance::Instance(), nullptr);
  engine::AssetStore assets;
  Balance& loaded = assets.create<Balance>("balance");
  EXPECT_EQ(Balance::Instance(), &loaded) << "a search after an empty one";
  assets.create<Balance>("other");
  EXPECT_EQ(Balance::Instance(), &loaded) << "the one found is kept";
}

}  // namespace

/*
 * Checks the shared asset kinds: lists of integers and of objects, and an integer reference that
 * reads its own constant until it is bound to a shared variable.
 */
#include <gtest/gtest.h>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "shared/IntList.h"
#include "shared/IntRef.h"
#include "shared/ObjectList.h"
#include "shared/SharedInt.h"

namespace engine {
namespace {

TEST(SharedKinds, ListsCountReadAddAndRemove) {
  AssetStore assets;
  auto& list = assets.create<IntList>("tutorialLevels");
  list.add(0);
  list.add(1);
  list.add(0);
  EXPECT_EQ(list.count(), 3);
  // Removes only the first match, so 0, 1, 0 becomes 1, 0.
  EXPECT_TRUE(list.remove(0));
  EXPECT_EQ(list.items(), (std::vector<int>{1, 0}));
  EXPECT_FALSE(list.remove(5));
  // Two items are left, so index 2 is just past the end.
  EXPECT_THROW((void)list.at(2), std::out_of_range) << "the engine's guard turns this into an error line";

  World world;
  auto& levels = assets.create<ObjectList>("levels");
  SceneObject& level = world.createTemplate("Level1");
  levels.add(Ref<SceneObject>(level));
  EXPECT_EQ(levels.at(0).get(), &level);
}

TEST(SharedKinds, ReferencesResolveToTheirConstantOrTheirVariable) {
  AssetStore assets;
  auto& current = assets.create<SharedInt>("currentLevel");
  IntRef ref;
  ref.constant = 4;
  EXPECT_EQ(ref.get(), 4);
  ref.bindTo(current);
  // Once bound, both reads and writes go to the variable instead of the constant.
  ref.set(7);
  EXPECT_EQ(current.get(), 7) << "a write through the reference reaches every reader of the variable";
  current.set(9);
  EXPECT_EQ(ref.get(), 9);
}

}  // namespace
}  // namespace engine

// The level list's templates: the first level is built whole with the main scene, the others
// when first played, into the same level as one built whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "level/LevelConstruction.h"
#include "level/LevelDecorationPlacer.h"
#include "level/LevelList.h"
#include "level/LevelLoaderAsync.h"
#include "level/LevelTheme.h"
#include "shared/ObjectList.h"
#include "support/GameFixture.h"

namespace {

using testing_support::GameFixture;

// Every object below `root` by its path, with its components' types, in order.
std::vector<std::string> contents(const engine::SceneObject& root) {
  std::vector<std::string> out;
  for (const engine::Transform* t : root.getComponentsInChildren<engine::Transform>(true)) {
    // The root is left out, so its name and its own components, such as LevelConstruction, play no
    // part in a comparison.
    if (&t->object() == &root) continue;
    std::string line;
    // Climbs from the object to the root, putting each name in front: Leaf under Branch becomes
    // Branch/Leaf/, and its component types follow.
    for (const engine::Transform* p = t; p != nullptr && &p->object() != &root; p = p->parent())
      line = p->object().name() + "/" + line;
    for (const auto& c : t->object().components()) line += " " + c->typeInfo().name;
    out.push_back(line);
  }
  return out;
}

std::vector<LevelEntry> shippedLevels() {
  std::vector<LevelEntry> levels;
  std::vector<engine::LoadProblem> problems;
  // EXPECT, since an ASSERT cannot be used in a function that returns a value; the caller's size
  // check stops the test if nothing was loaded.
  EXPECT_TRUE(LevelList::load(testing_support::sourcePath("data/levels"), levels, problems));
  return levels;
}

TEST(LevelConstruction, OnlyTheFirstLevelIsBuiltAtOnceAndAPlayedLevelIsBuiltAsOneBuiltWhole) {
  const std::vector<LevelEntry> levels = shippedLevels();
  ASSERT_GT(levels.size(), 3U);
  GameFixture g{levels};
  ASSERT_TRUE(g.built) << g.problems.front().text();
  const auto& list = *g.assets.find<ObjectList>("levels");
  ASSERT_EQ(list.count(), static_cast<int>(levels.size()));
  EXPECT_FALSE(contents(list.at(0).require()).empty()) << "the first level is built with the scene";
  for (int i = 1; i < list.count(); ++i) {
    const engine::SceneObject& level = list.at(i).require();
    EXPECT_TRUE(contents(level).empty()) << level.name();
    ASSERT_NE(level.getComponent<LevelConstruction>(), nullptr) << level.name();
    // The list is in the order of levels, so entry i is compared with levels[i].
    EXPECT_EQ(level.getComponent<LevelTheme>() != nullptr, !levels[static_cast<std::size_t>(i)].plan.theme.empty())
        << level.name() << ": the theme is the root's from the start";
  }

  for (int i = 0; i < 5; ++i) g.world.frame();
  const int played = 3;
  g.world.findObjectOfType<LevelLoaderAsync>()->StartLoadingLevel(played);
  for (int i = 0; i < 5; ++i) g.world.frame();
  ASSERT_NE(g.level(), nullptr);
  // rfind with 0 looks only at the start, so the name must begin with the plan's name and may have
  // a suffix.
  EXPECT_EQ(g.level()->name().rfind(levels[played].plan.name, 0), 0U) << g.level()->name();
  EXPECT_TRUE(list.at(played)->getComponent<LevelConstruction>()->built());
  // Starts at 1 because level 0 was built with the scene.
  for (int i = 1; i < list.count(); ++i)
    if (i != played) {
      EXPECT_TRUE(contents(list.at(i).require()).empty()) << "only the played level is built";
    }

  // A second game with the played level alone: it is then the first of its list and is built whole
  // with the scene.
  GameFixture whole{{levels[played]}};
  ASSERT_TRUE(whole.built);
  engine::SceneObject& built = whole.assets.find<ObjectList>("levels")->at(0).require();
  // The play has already placed the decorations on the other side, so they are placed here before
  // the two trees are compared.
  if (auto* placer = built.getComponent<LevelDecorationPlacer>()) placer->placeOnce();  // as a play places them
  EXPECT_EQ(contents(list.at(played).require()), contents(built))
      << "built when played as when built whole";
  EXPECT_EQ(g.log.count(engine::LogLevel::Error), 0U);
}

}  // namespace

/*
 * Tests finding components through the object tree and replacing one scene by another. A load is
 * only a request: a later frame destroys the objects not marked to survive and then runs the given
 * build function. Farewell lets a test ask for another load in the middle of that teardown, which
 * shows that one request is kept at a time and the newest wins.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/Recorder.h"

namespace engine {
namespace {

using testing_support::Recorder;

class Marker final : public Component {
  ENGINE_COMPONENT(Marker, Component)
};

TEST(Scene, LookupsFindComponentsOnObjectsChildrenAndParents) {
  World world;
  SceneObject& root = world.createObject("Root");
  SceneObject& mid = world.createObject("Mid", &root.transform());
  SceneObject& leaf = world.createObject("Leaf", &mid.transform());
  auto& onLeaf = leaf.addComponent<Marker>();
  // Switching off the middle object hides the leaf too, although the leaf's own flag is untouched.
  mid.setActive(false);
  EXPECT_EQ(root.getComponentInChildren<Marker>(), nullptr) << "inactive children are skipped";
  EXPECT_EQ(root.getComponentInChildren<Marker>(true), &onLeaf);
  EXPECT_EQ(world.findObjectOfType<Marker>(), nullptr);
  mid.setActive(true);
  EXPECT_EQ(world.findObjectOfType<Marker>(), &onLeaf);
  auto& onRoot = root.addComponent<Marker>();
  EXPECT_EQ(leaf.getComponentInParent<Marker>(), &onLeaf) << "the object itself comes first";
  EXPECT_EQ(mid.getComponentInParent<Marker>(), &onRoot);
  EXPECT_EQ(root.getComponentsInChildren<Marker>().size(), 2U);
  EXPECT_EQ(world.findObject("Leaf"), &leaf);
}

TEST(Scene, LoadingASceneKeepsOnlyObjectsMarkedToSurvive) {
  World world;
  testing_support::Journal journal;
  SceneObject& keeper = world.createObject("Keeper");
  keeper.keepAcrossSceneLoads();
  SceneObject& old = world.createObject("Old");
  Ref<SceneObject> oldRef(old);
  world.frame();
  world.loadScene([&](World& w) {
    auto& r = w.createObject("New").addComponent<Recorder>();
    r.journal = &journal;  // set before its creation: the new scene builds like a scene
  });
  // The old object goes and the new scene is built in this one frame; the new component's first
  // frame follows in the next.
  world.frame();
  EXPECT_FALSE(oldRef);
  ASSERT_EQ(world.rootObjects().size(), 2U);
  EXPECT_EQ(world.rootObjects()[0], &keeper);
  EXPECT_EQ(world.rootObjects()[1]->name(), "New");
  EXPECT_EQ(journal, (testing_support::Journal{"R.create", "R.enable"}));
  world.frame();
  // The journal is not cleared in between, so index 2 is the entry right after the create and
  // enable checked above.
  EXPECT_EQ(journal[2], "R.firstFrame");
}

// Runs a test-given action when it is destroyed.
class Farewell final : public Component {
  ENGINE_COMPONENT(Farewell, Component)

public:
  std::function<void()> action;
  void onDestroy() override {
    // The action is optional; calling an empty function would throw.
    if (action) action();
  }
};

TEST(Scene, ALoadAskedForAsTheOldSceneGoesReplacesTheFirstAndOneAskedForByTheBuildWaits) {
  World world;
  auto& old = world.createObject("Old").addComponent<Farewell>();
  world.frame();
  std::vector<std::string> built;
  auto scene = [&](std::string name, std::function<void(World&)> then = nullptr) {
    // The name and the follow-up are captured by value because the build runs in a later frame,
    // long after this call has returned.
    return [&built, name, then](World& w) {
      built.push_back(name);
      w.createObject(name);
      if (then) then(w);
    };
  };
  // Runs while the frame below tears down the old scene for "First". The request for "Second"
  // takes its place, and building "Second" in turn asks for "Third".
  old.action = [&] { world.loadScene(scene("Second", [&](World& w) { w.loadScene(scene("Third")); })); };
  world.loadScene(scene("First"));
  world.frame();
  EXPECT_EQ(built, std::vector<std::string>{"Second"}) << "the first load was replaced before it was built";
  ASSERT_EQ(world.rootObjects().size(), 1U);
  EXPECT_EQ(world.rootObjects()[0]->name(), "Second");
  // "Third" was asked for during a build, so it is carried out in this frame, and "Second" is
  // destroyed to make room for it.
  world.frame();
  EXPECT_EQ(built, (std::vector<std::string>{"Second", "Third"})) << "the load asked for by a build comes a frame later";
  ASSERT_EQ(world.rootObjects().size(), 1U);
  EXPECT_EQ(world.rootObjects()[0]->name(), "Third");
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace engine {
namespace {

TEST(Ref, ReadsEmptyOnceItsObjectIsDestroyed) {
  World world;
  SceneObject& o = world.createObject("Thing");
  Ref<SceneObject> ref(o);
  EXPECT_TRUE(ref);
  world.destroy(o);
  EXPECT_TRUE(ref) << "destruction takes effect at the end of the frame";
  world.frame();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
  // A new object in the same registry slot is not mistaken for the old one.
  SceneObject& other = world.createObject("Other");
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Ref<SceneObject>(other));
}

}  // namespace
}  // namespace engine

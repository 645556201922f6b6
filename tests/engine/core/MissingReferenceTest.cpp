/*
 * Shows that using an empty or dead reference ends only the callback that used it and logs an
 * error naming the component, the object and the field.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/log/LogCapture.h"

namespace engine {
namespace {

class Follower final : public Component {
  ENGINE_COMPONENT(Follower, Component)

public:
  Ref<Transform> target;
  int framesDone = 0;
  void onFrame() override {
    transform().setPosition(target->position());  // a required reference
    // Counted after the dereference, so a callback cut short there leaves the number unchanged.
    ++framesDone;
  }
  static void describe(TypeBuilder<Follower>& t) { t.field("target", &Follower::target); }
};

TEST(MissingReference, StopsOnlyTheCallbackThatUsedItWithOneLinePerUse) {
  World world;
  LogCapture log;
  auto& broken = world.createObject("Broken").addComponent<Follower>();
  SceneObject& goal = world.createObject("Goal");
  auto& fine = world.createObject("Fine").addComponent<Follower>();
  fine.target = Ref<Transform>(goal.transform());
  world.frame();
  EXPECT_EQ(broken.framesDone, 0);
  EXPECT_EQ(fine.framesDone, 1) << "the frame and the other callbacks go on";
  ASSERT_EQ(log.count(LogLevel::Error), 1U);
  EXPECT_EQ(log.lines()[0].text, "missing reference in Follower on 'Broken': field 'target' is not assigned");

  broken.target = Ref<Transform>(goal.transform());
  world.destroy(goal);
  world.frame();  // still there during this frame
  log.clear();
  // The goal went at the end of the previous frame. Both followers now fail once each, giving two
  // errors, and fine stays at the two frames it completed.
  world.frame();
  EXPECT_EQ(log.count(LogLevel::Error, "field 'target' points at a destroyed object"), 2U);
  EXPECT_EQ(fine.framesDone, 2);
}

}  // namespace
}  // namespace engine

/*
 * Tests how routines start, wait and stop. Waiter's routines append to a list of steps, and
 * RoutineScene runs frames until a given step appears, so a wait is measured in whole frames.
 * Waits follow either game time, which the time scale changes, or real time. A routine ends when
 * it finishes, is stopped by its handle, loses its object, or uses a missing reference.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/routine/Routine.h"

namespace engine {
namespace {

class Waiter final : public Component {
  ENGINE_COMPONENT(Waiter, Component)

public:
  std::vector<std::string> steps;

  Routine scaled(float seconds) {
    steps.push_back("start");
    co_await wait::seconds(seconds);
    steps.push_back("scaled done");
  }
  Routine real(float seconds) {
    steps.push_back("start");
    co_await wait::realSeconds(seconds);
    steps.push_back("real done");
  }
  Routine frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await wait::nextFrame();
      steps.push_back("frame " + std::to_string(i + 1));
    }
  }
  Routine touchesMissing() {
    co_await wait::nextFrame();
    steps.push_back("before");
    // The reference is never assigned, so the routine ends here and "after" is not recorded.
    missing->name();
    steps.push_back("after");
  }
  Ref<SceneObject> missing;

  static void describe(TypeBuilder<Waiter>& t) { t.field("missing", &Waiter::missing); }
};

struct RoutineScene {
  World world;
  // Its initializer uses the world, which must therefore stay declared above it.
  Waiter& waiter = world.createObject("W").addComponent<Waiter>();
  // One frame runs first so that the waiter is created and started before a test gives it
  // routines.
  RoutineScene() { world.frame(); }
  // Frames until the routine logs `what`, or -1 after `limit` frames.
  int framesUntil(const std::string& what, int limit = 400) {
    for (int i = 1; i <= limit; ++i) {
      world.frame();
      // Looks only at the newest step, so it finds a step that is still the last one when the
      // frame ends.
      if (!waiter.steps.empty() && waiter.steps.back() == what) return i;
    }
    return -1;
  }
};

TEST(Routine, TheFirstStepRunsInsideTheStartingCall) {
  RoutineScene s;
  s.waiter.startRoutine(s.waiter.scaled(1.0f));
  EXPECT_EQ(s.waiter.steps, (std::vector<std::string>{"start"}));
}

TEST(Routine, WaitsCountFramesOfTheirClock) {
  struct Case {
    const char* what;
    float timeScale;
    bool realTime;
    float seconds;
    int frames;  // -1: never within the limit
  };
  // The count is seconds times 60, divided by the time scale for game time: 0.2 s at half speed is
  // 0.2 * 60 / 0.5 = 24 frames. Real time skips the division, so 0.5 s is 30.
  const Case cases[] = {
      {"0.2 s of game time at 60 fps is 12 frames", 1.0f, false, 0.2f, 12},
      {"a zero wait resumes on the next frame", 1.0f, false, 0.0f, 1},
      {"game time at half speed takes twice the frames", 0.5f, false, 0.2f, 24},
      {"with the time scale at 0 scaled waits never end", 0.0f, false, 0.2f, -1},
      {"real-time waits end whatever the time scale", 0.0f, true, 0.5f, 30},
  };
  for (const Case& c : cases) {
    // A fresh scene for each case keeps the time scale and the recorded steps from carrying over.
    RoutineScene s;
    s.world.time().setTimeScale(c.timeScale);
    s.waiter.startRoutine(c.realTime ? s.waiter.real(c.seconds) : s.waiter.scaled(c.seconds));
    EXPECT_EQ(s.framesUntil(c.realTime ? "real done" : "scaled done"), c.frames) << c.what;
  }
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedButNotWhenOnlyTheComponentIsDisabled) {
  RoutineScene s;
  RoutineHandle h = s.waiter.startRoutine(s.waiter.frames(100));
  s.waiter.setEnabled(false);
  s.world.frames(2);
  EXPECT_EQ(s.waiter.steps.size(), 2U) << "a disabled component's routines go on";
  EXPECT_TRUE(s.world.routines().isRunning(h));
  s.waiter.object().setActive(false);
  // Deactivating the object stops the routine inside the call, without waiting for a frame.
  EXPECT_FALSE(s.world.routines().isRunning(h));
  s.waiter.object().setActive(true);
  // Making the object active again does not revive the routine, so the count stays at the two
  // steps from before.
  s.world.frames(2);
  EXPECT_EQ(s.waiter.steps.size(), 2U) << "a stopped routine never resumes";
}

TEST(Routine, StopsByItsHandleAndWhenItsObjectIsDestroyed) {
  RoutineScene s;
  RoutineHandle h = s.waiter.startRoutine(s.waiter.frames(100));
  s.world.frame();
  s.waiter.stopRoutine(h);
  s.waiter.stopRoutine(h);  // twice is harmless
  s.world.frames(3);
  EXPECT_EQ(s.waiter.steps.size(), 1U);

  RoutineHandle h2 = s.waiter.startRoutine(s.waiter.frames(100));
  s.world.destroy(s.waiter.object());
  EXPECT_FALSE(s.world.routines().isRunning(h2)) << "stopped as soon as the destruction is asked for";
  // Lets the destruction itself take place, after which no routine may be left registered.
  s.world.frames(2);
  EXPECT_EQ(s.world.routines().runningCount(), 0U);
}

TEST(Routine, AMissingReferenceEndsTheRoutineWithOneErrorLine) {
  RoutineScene s;
  LogCapture log;
  s.waiter.startRoutine(s.waiter.touchesMissing());
  // The first of these frames reaches the missing reference; the others show that the error is not
  // repeated.
  s.world.frames(3);
  EXPECT_EQ(s.waiter.steps, (std::vector<std::string>{"before"}));
  ASSERT_EQ(log.count(LogLevel::Error), 1U);
  EXPECT_EQ(log.lines()[0].text, "missing reference in Waiter on 'W': field 'missing' is not assigned") << log.lines()[0].text;
  EXPECT_EQ(s.world.routines().runningCount(), 0U);
}

}  // namespace
}  // namespace engine

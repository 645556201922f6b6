// Waiting routines are kept by when they wake: these cases pin down the wake-up frame
// under changes of the time scale, the order of routines due together, and routines
// whose place was taken by another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace engine {
namespace {

class Sleeper final : public Component {
  ENGINE_COMPONENT(Sleeper, Component)

public:
  std::vector<std::string>* log = nullptr;

  Routine sleep(std::string name, float seconds) {
    co_await wait::seconds(seconds);
    log->push_back(name);
  }
  Routine sleepReal(std::string name, float seconds) {
    co_await wait::realSeconds(seconds);
    log->push_back(name);
  }
};

struct Scene {
  World world;
  std::vector<std::string> log;
  Sleeper& sleeper = make("S");
  Scene() { world.frame(); }
  Sleeper& make(const std::string& name) {
    auto& s = world.createObject(name).addComponent<Sleeper>();
    s.log = &log;
    return s;
  }
  // The frame (counted from 1) in which `what` was logged, or -1.
  int frameOf(const std::string& what, int limit, const std::function<void(int)>& before = {}) {
    for (int i = 1; i <= limit; ++i) {
      if (before) before(i);
      world.frame();
      if (std::find(log.begin(), log.end(), what) != log.end()) return i;
    }
    return -1;
  }
};

TEST(RoutineQueue, AChangeOfTimeScaleMidWaitWakesAtTheScaledTime) {
  struct Case {
    const char* what;
    float scaleAfter12;  // from the 13th frame on
    int pausedFrames;    // then this many frames at 0, then 1 again
    int frame;
  };
  const Case cases[] = {
      {"half speed for the second half", 0.5f, 0, 12 + 24},
      {"double speed for the second half", 2.0f, 0, 12 + 6},
      {"paused for 30 frames in the middle", 0.0f, 30, 12 + 30 + 12},
  };
  for (const Case& c : cases) {
    Scene s;
    s.sleeper.startRoutine(s.sleeper.sleep("woke", 0.4f));
    const int frame = s.frameOf("woke", 200, [&](int i) {
      if (i == 13) s.world.time().setTimeScale(c.scaleAfter12);
      if (c.pausedFrames > 0 && i == 13 + c.pausedFrames) s.world.time().setTimeScale(1.0f);
    });
    EXPECT_EQ(frame, c.frame) << c.what;
  }
}

TEST(RoutineQueue, RealWaitsGoOnWhileScaledOnesArePaused) {
  Scene s;
  s.world.time().setTimeScale(0.0f);
  s.sleeper.startRoutine(s.sleeper.sleep("scaled", 0.1f));
  s.sleeper.startRoutine(s.sleeper.sleepReal("real", 0.1f));
  EXPECT_EQ(s.frameOf("real", 100), 6);
  EXPECT_EQ(s.frameOf("scaled", 100), -1);
  s.world.time().setTimeScale(1.0f);
  EXPECT_EQ(s.frameOf("scaled", 100), 6);
}

TEST(RoutineQueue, RoutinesDueTogetherResumeInTheOrderTheyWereStarted) {
  Scene s;
  Sleeper& other = s.make("T");
  s.world.frame();
  s.sleeper.startRoutine(s.sleeper.sleep("first", 0.2f));
  s.world.frames(6);
  other.startRoutine(other.sleep("second", 0.1f));  // begun later, ends in the same frame
  s.sleeper.startRoutine(s.sleeper.sleep("third", 0.1f));
  s.world.frames(5);
  EXPECT_TRUE(s.log.empty());
  s.world.frame();
  EXPECT_EQ(s.log, (std::vector<std::string>{"first", "second", "third"}));
}

TEST(RoutineQueue, EachOfManyRoutinesWakesInItsOwnFrame) {
  // Started out of the order they end in, so that they do not queue up in order.
  Scene s;
  std::vector<int> order(120);
  for (int i = 0; i < 120; ++i) order[static_cast<std::size_t>(i)] = i + 1;
  std::shuffle(order.begin(), order.end(), std::mt19937(3));
  for (int frames : order)
    s.sleeper.startRoutine(s.sleeper.sleep(std::to_string(frames), static_cast<float>(frames) / 60.0f));
  for (int f = 1; f <= 120; ++f) {
    s.world.frame();
    ASSERT_EQ(s.log.size(), static_cast<std::size_t>(f)) << "frame " << f;
    EXPECT_EQ(s.log.back(), std::to_string(f));
  }
}

TEST(RoutineQueue, AStoppedRoutinesWaitDoesNotWakeTheOneInItsPlace) {
  Scene s;
  const RoutineHandle early = s.sleeper.startRoutine(s.sleeper.sleep("stopped", 0.1f));
  s.sleeper.stopRoutine(early);
  s.sleeper.startRoutine(s.sleeper.sleep("later", 0.5f));  // takes the freed place
  EXPECT_EQ(s.frameOf("later", 100), 30);
  EXPECT_EQ(s.log, (std::vector<std::string>{"later"}));
}

TEST(RoutineQueue, AWaitOfNoNumberNeverEndsAndHoldsNothingUp) {
  Scene s;
  s.sleeper.startRoutine(s.sleeper.sleep("never", std::numeric_limits<float>::quiet_NaN()));
  s.sleeper.startRoutine(s.sleeper.sleep("soon", 0.1f));
  s.sleeper.startRoutine(s.sleeper.sleep("forever", std::numeric_limits<float>::infinity()));
  EXPECT_EQ(s.frameOf("soon", 100), 6);
  s.world.frames(100);
  EXPECT_EQ(s.log, (std::vector<std::string>{"soon"}));
  EXPECT_EQ(s.world.routines().runningCount(), 2U);
}

}  // namespace
}  // namespace engine

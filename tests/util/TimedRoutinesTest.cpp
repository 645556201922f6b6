/*
 * Runs BetterCoroutine, TimerHelper and DestroyHelper on a clock of fixed frames, so that each
 * test can say in which frame a callback comes. Clocked holds the world, a host component and a
 * list of strings; its callbacks append to that list as the frames go by, and the tests compare
 * the whole list, which checks order as well as number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "util/BetterCoroutine.h"
#include "util/DestroyHelper.h"
#include "util/TimerHelper.h"

namespace {

using Velora::Utility::BetterCoroutine;

class Host final : public engine::Component {
  ENGINE_COMPONENT(Host, engine::Component)

public:
  static void describe(engine::TypeBuilder<Host>&) {}
};

// A host on a clock of `step`-second frames, and the calls a run makes, in order.
struct Clocked {
  // Members are initialised in the order they are declared, and host is made from world, so world
  // must stay first.
  engine::World world;
  Host& host;
  std::vector<std::string> calls;

  // The default step of 0.125 is an exact binary fraction, so sums such as 0.25 and 1.0 carry no
  // rounding and the tests can check what happens when elapsed time equals the delay.
  explicit Clocked(float step = 0.125f)
      : world(std::make_unique<engine::FixedStepClock>(step)), host(world.createObject("Host").addComponent<Host>()) {
    world.frame();
  }
  BetterCoroutine::Callback note(std::string what) {
    // The callback keeps a pointer to this Clocked, which must outlive the runs that use it.
    return [this, what] { calls.push_back(what); };
  }
  BetterCoroutine::ActionCallback progress() {
    // to_string writes six decimals and the cut leaves five characters, so 0.125 gives "0.125" and
    // -1 gives "-1.00".
    return [this](float t) { calls.push_back(std::to_string(t).substr(0, 5)); };
  }
  std::unique_ptr<BetterCoroutine> start(float delay, float step) {
    return BetterCoroutine::CreateCoroutine(host, delay, step, note("start"), progress(), note("end"));
  }
};

using Calls = std::vector<std::string>;

// With delay 0.25 the elapsed times are 0.125, 0.25 and 0.375. Only the third exceeds the delay;
// it is reported as it is, then progress is called once more with the delay itself, then the end
// callback.
TEST(BetterCoroutine, PerFrameRunsEndAfterMoreThanTheDelayWithTheDelayLast) {
  Clocked r;
  auto run = r.start(0.25f, 0.0f);
  EXPECT_EQ(r.calls, Calls{"start"}) << "the first step runs inside Start; no progress at 0";
  EXPECT_TRUE(run->IsRunning());
  r.world.frames(2);
  EXPECT_EQ(r.calls, (Calls{"start", "0.125", "0.250"})) << "equal to the delay is not over";
  r.world.frame();
  EXPECT_EQ(r.calls, (Calls{"start", "0.125", "0.250", "0.375", "0.250", "end"}));
  EXPECT_FALSE(run->IsRunning());
  EXPECT_EQ(run->Duration(), 0.25f);
}

// A step of 0.3 is first reached at 0.375, after three frames. The surplus 0.075 is dropped and
// counting starts again from 0, so the calls come at 0.375, 0.75 and 1.125, not at the frames
// nearest 0.3, 0.6 and 0.9.
TEST(BetterCoroutine, SteppedRunsCallEveryStepDroppingTheSurplus) {
  Clocked r;
  auto run = r.start(1.0f, 0.3f);
  r.world.frames(8);  // elapsed 1.0: not over yet
  EXPECT_EQ(r.calls, (Calls{"start", "0.375", "0.750"}));
  EXPECT_TRUE(run->IsRunning());
  r.world.frame();  // 1.125: the counter has reached 0.375 again
  EXPECT_EQ(r.calls, (Calls{"start", "0.375", "0.750", "1.125", "1.000", "end"}));
}

// The end test is elapsed greater than delay. At the start 0 is not greater than 0, so a zero
// delay waits for a frame, while 0 is greater than -1, so a negative delay ends at once.
TEST(BetterCoroutine, ZeroAndNegativeDelaysAndTheShortForm) {
  Clocked r;
  auto zero = r.start(0.0f, 0.0f);
  EXPECT_EQ(r.calls, Calls{"start"}) << "delay 0 ends in the next frame, not in Start";
  r.world.frame();
  EXPECT_EQ(r.calls, (Calls{"start", "0.125", "0.000", "end"}));

  r.calls.clear();
  auto negative = r.start(-1.0f, 0.0f);
  EXPECT_EQ(r.calls, (Calls{"start", "-1.00", "end"})) << "the whole run inside Start";
  EXPECT_FALSE(negative->IsRunning());

  r.calls.clear();
  // One frame brings 0.125 s, short of 0.2, so nothing is called yet; the next reaches 0.25.
  auto shortForm = BetterCoroutine::CreateCoroutine(r.host, 0.2f, r.note("done"));
  r.world.frame();
  EXPECT_TRUE(r.calls.empty());
  r.world.frames(3);
  EXPECT_EQ(r.calls, Calls{"done"});
}

TEST(BetterCoroutine, TwoStartsShareTheFieldsAndStopHaltsTheNewerOnly) {
  Clocked r;
  BetterCoroutine run(r.host, 10.0f, 0.0f, {}, r.progress(), r.note("end"));
  run.Stop();  // before any Start: nothing to stop
  run.Start();
  r.world.frame();
  run.Start();  // a fresh run from 0; the first goes on too
  r.world.frame();
  // The second Start put the shared time back to 0. In the next frame the first run brings it to
  // 0.125 and the second to 0.25.
  EXPECT_EQ(r.calls, (Calls{"0.125", "0.125", "0.250"})) << "both add their frame time to one elapsed time";
  run.Stop();
  r.world.frame();
  EXPECT_EQ(r.calls.back(), "0.375") << "one run left";
  EXPECT_TRUE(run.IsRunning()) << "Stop leaves the running flag";

  // Elapsed time is 0.375 here, so the next frame makes it 0.5, past the new delay of 0.3.
  run.UpdateTiming(0.3f);
  r.world.frame();
  EXPECT_EQ(r.calls.back(), "end") << "the new delay is seen from the next step";
}

TEST(BetterCoroutine, FollowsTheTimeScaleAndStopsWithItsHostOrItself) {
  Clocked r;
  auto run = r.start(0.2f, 0.0f);
  // At scale 0 each frame adds no time, yet progress is still called every frame with 0.
  r.world.time().setTimeScale(0.0f);
  r.world.frames(5);
  EXPECT_EQ(r.calls, (Calls{"start", "0.000", "0.000", "0.000", "0.000", "0.000"})) << "paused";
  r.world.time().setTimeScale(1.0f);

  r.host.object().setActive(false);  // the host's routines stop with no end callback
  r.world.frames(3);
  EXPECT_EQ(r.calls.size(), 6U);
  EXPECT_TRUE(run->IsRunning());

  // A run whose own callback lets the object go: the run ends there, touching nothing.
  Clocked s;
  std::unique_ptr<BetterCoroutine> held;
  // The object is destroyed while its own progress callback is running, so the run may not touch
  // its members once that call returns. Progress is not called inside Start, so held has been
  // assigned by then.
  held = BetterCoroutine::CreateCoroutine(s.host, 1.0f, 0.0f, {}, [&](float) { held.reset(); });
  s.world.frames(3);
  EXPECT_EQ(held, nullptr);
  // And one dropped by its holder mid-run never resumes.
  auto dropped = s.start(1.0f, 0.0f);
  dropped.reset();
  s.world.frames(3);
  EXPECT_EQ(s.calls, Calls{"start"});
}

TEST(TimerHelper, RaisesItsListAfterTheDurationInGameOrRealTime) {
  // With 0.1 s frames and a 0.5 s duration, the second timer starts 0.3 s after the first. Six
  // frames in, the first has raised and the second is only partly through.
  Clocked r(0.1f);
  auto& timer = r.world.createObject("Timer").addComponent<TimerHelper>();
  int raised = 0;
  timer.callback.add([&] { ++raised; });
  timer.duration = 0.5f;
  timer.CancelTimer();  // before any start: nothing
  timer.StartTimer();
  r.world.frames(3);
  timer.StartTimer();  // a second timer; the first still runs
  r.world.frames(3);
  EXPECT_EQ(raised, 1);
  timer.CancelTimer();  // stops the second only
  // Ten more frames would have been enough for the second timer, so the unchanged count shows that
  // it was cancelled.
  r.world.frames(10);
  EXPECT_EQ(raised, 1);

  timer.StartTimer();
  timer.StartTimer();
  r.world.frames(6);
  EXPECT_EQ(raised, 3) << "two starts, two raises";

  timer.isRealtime = true;
  timer.StartTimer();
  r.world.time().setTimeScale(0.0f);
  r.world.frames(6);
  EXPECT_EQ(raised, 4) << "real time goes on in a pause";
  timer.isRealtime = false;
  timer.StartTimer();
  r.world.frames(20);
  EXPECT_EQ(raised, 4) << "game time does not";
  // The timer started in the pause is still pending. It is destroyed before time runs again, so
  // the later frames would raise the count if it had survived.
  r.world.destroy(timer);
  r.world.time().setTimeScale(1.0f);
  r.world.frames(10);
  EXPECT_EQ(raised, 4) << "destroyed: cancelled";
}

TEST(DestroyHelper, DestroysItsTargetOrItsOwnObjectAtOnceOrLater) {
  Clocked r;
  engine::SceneObject& crate = r.world.createObject("Crate");
  auto& own = r.world.createObject("Self").addComponent<DestroyHelper>();
  auto& other = r.world.createObject("Remover").addComponent<DestroyHelper>();
  // Only this helper gets a target; the other has none and falls back to its own object.
  other.target = engine::Ref<engine::SceneObject>(crate);
  other.DestroyDelayed(0.5f);
  own.Destroy();
  r.world.frame();
  EXPECT_EQ(r.world.findObject("Self"), nullptr) << "no target: its own object, at the end of the frame";
  r.world.frames(2);  // 0.5 s of the delay's 0.5 s: due at the end of the next frame
  EXPECT_NE(r.world.findObject("Crate"), nullptr);
  r.world.frames(2);
  EXPECT_EQ(r.world.findObject("Crate"), nullptr);
  other.Destroy();  // its target gone: now its own object
  r.world.frame();
  EXPECT_EQ(r.world.findObject("Remover"), nullptr);
}

}  // namespace

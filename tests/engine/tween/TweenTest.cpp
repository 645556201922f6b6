// The tween service's life rules: timing, callbacks, kill and complete, and what happens
// when a target or owner goes away.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/log/LogCapture.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// A component for tweens to hang on: fade() uses one as the target, and ATweenDiesWithItsOwner
// adds a second one as an owner. The animated number is the fixture's `value`, not a field in
// here.
class Holder final : public Component {
  ENGINE_COMPONENT(Holder, Component)

public:
  Ref<SceneObject> partner;
  static void describe(TypeBuilder<Holder>& t) { t.field("partner", &Holder::partner); }
};

// A world with one object whose float `value` the tests animate through a getter and a
// setter, and a journal of callbacks and writes.
class TweenTest : public ::testing::Test {
protected:
  World world;
  Tweens& tweens = world.service<Tweens>();
  SceneObject& object = world.createObject("Fader");
  Holder& holder = object.addComponent<Holder>();
  float value = 0.0f;
  int writes = 0;
  std::vector<std::string> journal;

  // One frame has already run when a test body begins, so the frames a test counts start after its
  // tween is made.
  void SetUp() override { world.frame(); }

  // Makes a tween from whatever `value` holds at its start to `to`, over `duration` seconds, with
  // `holder` as its target. It has the service's default easing until the caller chains setEase(),
  // and nothing is written before the next frame.
  FloatTween& fade(float to, float duration) {
    return tweens.floatTo(
        holder, [this] { return value; },
        [this](float v) {
          value = v;
          ++writes;
        },
        to, duration);
  }
  // `what` is captured by copy, because the callback runs long after this function has returned.
  Tween::Callback note(std::string what) {
    return [this, what] { journal.push_back(what); };
  }
};

TEST_F(TweenTest, EndsInTheFrameItsTimeIsUpWithTheExactEndValue) {
  fade(1.0f, 0.5f).setEase(Ease::Linear).onComplete(note("complete"));
  world.frames(29);  // 29/60 s
  // Linear over half a second: (29/60) / 0.5 = 29/30 of the way from 0 to 1.
  EXPECT_NEAR(value, 29.0f / 30.0f, 1e-5f);
  EXPECT_TRUE(journal.empty());
  world.frame();
  // Compared exactly, unlike the value in mid-flight: the last write must be the end value itself,
  // not the start plus a rounded step.
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(journal, std::vector<std::string>{"complete"});
  world.frames(3);
  // One write in each of the 30 frames up to the end; the three frames after it add none.
  EXPECT_EQ(writes, 30);
  EXPECT_EQ(tweens.activeCount(), 0U);
}

TEST_F(TweenTest, ReadsItsStartValueWhenItStartsAndCallsStartFirst) {
  fade(10.0f, 1.0f)
      .setEase(Ease::Linear)
      .onStart([this] { journal.push_back("start from " + std::to_string(static_cast<int>(value))); });
  value = 4.0f;  // after the tween was made, before its first advance
  world.frame();
  EXPECT_EQ(journal, std::vector<std::string>{"start from 4"});
  // From 4 there are 6 to go, and one frame is 1/60 of the duration: 4 + 6/60 = 4.1. A start value
  // read at creation would give 10/60 instead.
  EXPECT_NEAR(value, 4.0f + 6.0f / 60.0f, 1e-4f);
  world.frame();
  EXPECT_EQ(journal.size(), 1U);
}

TEST_F(TweenTest, TheStartCallbackMaySetTheStartValue) {
  // The getter has to be read after this callback returns. Read before it, the start would be 0
  // and the first frame would give 1/60, not 0.5 + 0.5/60.
  fade(1.0f, 1.0f).setEase(Ease::Linear).onStart([this] { value = 0.5f; });
  world.frame();
  EXPECT_NEAR(value, 0.5f + 0.5f / 60.0f, 1e-5f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstAdvance) {
  fade(3.0f, 0.0f).onStart(note("start")).onComplete(note("complete"));
  // Even with no duration nothing happens inside floatTo(); the write and both callbacks wait for
  // the frame.
  EXPECT_EQ(value, 0.0f);
  world.frame();
  EXPECT_EQ(value, 3.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, UsesTheServiceDefaultEasing) {
  auto& outQuad = fade(1.0f, 1.0f);
  EXPECT_EQ(outQuad.ease(), Ease::OutQuad);
  world.frames(30);
  EXPECT_NEAR(value, 0.75f, 1e-4f);  // out-quad at half time

  tweens.setDefaultEase(Ease::InQuad);
  EXPECT_EQ(fade(0.0f, 1.0f).ease(), Ease::InQuad);
}

TEST_F(TweenTest, ScaledTweensStopWithTheGameClockAndUnscaledOnesGoOn) {
  struct Case {
    const char* name;
    bool unscaledTween;
    bool unscaledByDefault;
    float expected;
  };
  const Case cases[] = {
      {"scaled", false, false, 0.0f},
      {"unscaled", true, false, 0.5f},
      {"unscaled by default", false, true, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value = 0.0f;
    // With the game clock stopped, 30 frames bring a scaled tween nowhere, while an unscaled one
    // covers 0.5 s of its 1 s.
    world.time().setTimeScale(0.0f);
    tweens.setUnscaledByDefault(c.unscaledByDefault);
    auto& t = fade(1.0f, 1.0f).setEase(Ease::Linear);
    if (c.unscaledTween) t.setUnscaled();
    world.frames(30);
    EXPECT_NEAR(value, c.expected, 1e-4f);
    // The rows share one world and one target, so a tween left over from this row would go on
    // writing `value` in the next.
    tweens.killAll(holder);
    world.time().setTimeScale(1.0f);
  }
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
  struct Case {
    const char* name;
    bool complete;
    float expected;
    std::vector<std::string> journal;
  };
  const Case cases[] = {
      {"kill", false, 0.5f, {"start"}},
      {"complete", true, 1.0f, {"start", "complete"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value = 0.0f;
    journal.clear();
    fade(1.0f, 1.0f).setEase(Ease::Linear).onStart(note("start")).onComplete(note("complete"));
    world.frames(30);
    const int n = c.complete ? tweens.completeAll(holder) : tweens.killAll(holder);
    EXPECT_EQ(n, 1);
    EXPECT_NEAR(value, c.expected, 1e-4f);
    // 30 + 40 frames pass the tween's one second, so one that was still alive would show up as a
    // changed value or a late "complete".
    world.frames(40);
    EXPECT_NEAR(value, c.expected, 1e-4f);
    EXPECT_EQ(journal, c.journal);
    EXPECT_FALSE(tweens.isTweening(holder));
  }
}

TEST_F(TweenTest, CompletingATweenThatNeverRanStartsItFirst) {
  fade(2.0f, 1.0f).onStart(note("start")).onComplete(note("complete"));
  // No frame has run since the tween was made, so the start callback, the write and the completion
  // all come from this call.
  EXPECT_EQ(tweens.completeAll(holder), 1);
  EXPECT_EQ(value, 2.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, KillAndCompleteTouchOnlyTheirTarget) {
  SceneObject& other = world.createObject("Other");
  float otherValue = 0.0f;
  tweens.floatTo(other, [&] { return otherValue; }, [&](float v) { otherValue = v; }, 1.0f, 1.0f).setEase(Ease::Linear);
  fade(1.0f, 1.0f);
  world.frames(6);
  tweens.killAll(holder);
  world.frames(6);
  // 12 frames of a one-second linear tween: 12/60 = 0.2. The kill halfway did not hold it up.
  EXPECT_NEAR(otherValue, 0.2f, 1e-4f);
  EXPECT_TRUE(tweens.isTweening(other));
  EXPECT_EQ(tweens.completeAll(holder), 0);
}

TEST_F(TweenTest, ADestroyedTargetWritesNoMoreAndCallsNothing) {
  fade(1.0f, 1.0f).onComplete(note("complete"));
  world.frames(10);
  world.destroy(object);
  world.frame();  // destruction takes effect at the end of this frame
  // Counted only now, since the tween may still write during the frame in which the object goes.
  const int writesBefore = writes;
  world.frames(80);
  EXPECT_EQ(writes, writesBefore);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(tweens.activeCount(), 0U);
}

TEST_F(TweenTest, ATweenDiesWithItsOwner) {
  SceneObject& owner = world.createObject("Buster");
  auto& ownerPart = owner.addComponent<Holder>();
  // The target `holder` stays alive throughout, so only the loss of the owner can stop this tween.
  fade(1.0f, 1.0f).setOwner(ownerPart).onComplete(note("complete"));
  world.frames(10);
  world.destroy(owner);
  world.frame();
  const int writesBefore = writes;
  world.frames(80);
  EXPECT_EQ(writes, writesBefore);
  EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, ATweenMadeByACallbackFirstAdvancesInTheNextFrame) {
  fade(1.0f, 0.0f).onComplete([this] {
    journal.push_back("first done");
    fade(5.0f, 1.0f).onStart(note("second start"));
  });
  world.frame();
  EXPECT_EQ(journal, std::vector<std::string>{"first done"});
  // Still the first tween's end value: the second has neither started nor written in the frame
  // that made it.
  EXPECT_EQ(value, 1.0f);
  world.frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"first done", "second start"}));
}

TEST_F(TweenTest, CallbacksMayKillOrCompleteTheTweensOfTheirOwnTarget) {
  // A start callback that kills its own tween: it never writes.
  fade(1.0f, 1.0f).onStart([this] { tweens.killAll(holder); }).onComplete(note("killed one completed"));
  world.frame();
  // The kill must be noticed between the start callback and the first write of the same advance.
  EXPECT_EQ(writes, 0);

  // A completion that completes the rest: each completion runs exactly once.
  fade(1.0f, 0.0f).onComplete([this] {
    journal.push_back("first");
    // This runs inside the first tween's own completion, while that tween still belongs to the
    // target. It must not be completed again, or "first" would be noted twice.
    tweens.completeAll(holder);
  });
  fade(2.0f, 1.0f).onComplete(note("second"));
  world.frame();
  world.frames(70);
  // The journal was not cleared since the first half, so this also shows that the killed tween's
  // completion never ran.
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenTest, ASetterThatStopsItsOwnTweenEndsItOnce) {
  struct Case {
    const char* name;
    bool complete;
    int completions;
  };
  const Case cases[] = {{"complete from the setter", true, 1}, {"kill from the setter", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int completions = 0;
    int sets = 0;
    tweens
        .floatTo(holder, [this] { return value; },
                 [&](float v) {
                   value = v;
                   ++sets;
                   // Called from within the tween's last write. Completing here must neither call
                   // the setter again nor run the completion a second time when the outer advance
                   // resumes.
                   if (c.complete) tweens.completeAll(holder);
                   else tweens.killAll(holder);
                 },
                 1.0f, 0.0f)
        .onComplete([&] { ++completions; });
    world.frames(3);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(value, 1.0f);
  }
}

TEST_F(TweenTest, AFailingCallbackIsOneErrorLineAndTheTweenGoesOn) {
  LogCapture log;
  Ref<SceneObject> empty;
  // Using the empty reference is the failure. Only the callback is lost: the tween still writes
  // and completes after its 0.1 s, which is six frames.
  fade(1.0f, 0.1f).setOwner(holder).onStart([&] { empty->setActive(false); }).onComplete(note("complete"));
  world.frames(6);
  EXPECT_EQ(log.count(LogLevel::Error), 1U);
  // The error line names the component's type and its object, so the log tells whose tween failed.
  EXPECT_EQ(log.count(LogLevel::Error, "Holder on 'Fader'"), 1U);
  EXPECT_EQ(journal, std::vector<std::string>{"complete"});
  EXPECT_EQ(value, 1.0f);
}

// Unlike a failing callback, a failing setter stops the tween for good, and its completion does
// not run. Otherwise the same error would come back every frame.
TEST_F(TweenTest, AFailingSetterEndsTheTweenWithOneErrorLine) {
  LogCapture log;
  int calls = 0;
  tweens.floatTo(holder, [] { return 0.0f; }, [&](float) {
    ++calls;
    throw std::runtime_error("no such property");
  }, 1.0f, 1.0f).onComplete(note("complete"));
  world.frames(10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.count(LogLevel::Error, "no such property"), 1U);
  EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, AFloatTweenWithoutASetterIsRefused) {
  LogCapture log;
  // The caller still gets a tween to chain on, but one that is already done and not active in the
  // service.
  auto& t = tweens.floatTo(holder, [] { return 0.0f; }, nullptr, 1.0f, 1.0f);
  EXPECT_TRUE(t.isDone());
  EXPECT_FALSE(tweens.isActive(t.id()));
  EXPECT_EQ(log.count(LogLevel::Error, "setter"), 1U);
  world.frames(3);
}

TEST_F(TweenTest, OneTweenCanBeKilledByItsId) {
  const TweenId first = fade(1.0f, 1.0f).id();
  const TweenId second = fade(1.0f, 2.0f).id();
  EXPECT_TRUE(tweens.kill(first));
  // A second kill finds nothing active under that id and says so by returning false.
  EXPECT_FALSE(tweens.kill(first));
  EXPECT_FALSE(tweens.isActive(first));
  // Both tweens share a target, so a kill by id must not spread to the target's others.
  EXPECT_TRUE(tweens.isActive(second));
}

}  // namespace
}  // namespace engine

/*
 * Turns scripted finger movements into swipes and checks which directions come out, then checks
 * the touch list and the hand-built touch record. Each test builds its own world, where a detector
 * reads the scripted input once a frame and raises a signal whose values are collected in a list.
 * Since the detector sees only the state at each frame, a finger change must be followed by a
 * frame before the next one is made. The detector keeps one reference point between frames, and
 * most expected results follow from where that point was last left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "gameplay/InputHelper.h"
#include "gameplay/SwipeDetector.h"
#include "gameplay/TouchCreator.h"

namespace {

using engine::Vec2;

// A swipe detector fed through the scripted input's fingers, as a player's would be.
struct Swipes {
  // Members are built in this order: the world must stand before the object made in it, and that
  // object before the detector added to it.
  engine::World world;
  engine::ScriptedInput input;
  Vector2Signal swiped;
  engine::SceneObject& holder = world.createObject("Swipes");
  SwipeDetector& detector = holder.addComponent<SwipeDetector>();
  std::vector<Vec2> raised;

  // The bound lambda holds this object's address, so a Swipes has to stay where it was built. The
  // closing frame runs with no finger down, which keeps start-up apart from the first touch.
  Swipes() {
    world.setInputBackend(&input);
    detector.onSwipe = engine::Ref<Vector2Signal>(swiped);
    swiped.bind(holder, [this](const Vec2& d) { raised.push_back(d); });
    world.frame();
  }
  // One finger down at `from`, then to each point a frame, then up where it last was.
  void drag(Vec2 from, const std::vector<Vec2>& to, int finger = 0) {
    input.fingerDown(finger, from);
    world.frame();
    for (Vec2 p : to) {
      input.fingerMove(finger, p);
      world.frame();
    }
    // With no points to visit the finger lifts where it went down, which makes a plain tap.
    input.fingerUp(finger, to.empty() ? from : to.back());
    world.frames(2);
  }
};

TEST(SwipeDetector, AMoveMustExceedTheThresholdAlongItsMainAxis) {
  struct Case {
    const char* what;
    Vec2 to;
    std::vector<Vec2> raised;
  };
  const Vec2 at{500.0f, 500.0f};
  // The threshold is 20 px and must be passed: 520 - 500 = 20 raises nothing, 521 - 500 = 21
  // raises up. Screen y grows upwards. The last case moves 30 across and 60 up, so up wins; 40 and
  // 40 has no main axis and raises nothing.
  const std::vector<Case> cases = {
      {"20 px up is no swipe", {500, 520}, {}},
      {"21 px up", {500, 521}, {{0, 1}}},
      {"21 px down", {500, 479}, {{0, -1}}},
      {"21 px right", {521, 500}, {{1, 0}}},
      {"21 px left", {479, 500}, {{-1, 0}}},
      {"a diagonal with equal sides", {540, 540}, {}},
      {"mostly up", {530, 560}, {{0, 1}}},
  };
  for (const Case& c : cases) {
    // A new detector for each case, so no reference point or raised swipe carries over from the
    // one before.
    Swipes s;
    s.drag(at, {c.to});
    EXPECT_EQ(s.raised, c.raised) << c.what;
  }
}

TEST(SwipeDetector, ALongDragSwipesEachTimeItGoesFurtherUnlessJudgedAtTheLift) {
  const std::vector<Vec2> path = {{500, 515}, {500, 530}, {500, 545}, {500, 560}, {500, 575}};
  Swipes moving;
  moving.drag({500, 500}, path);
  // 30 px past the start, then 30 past that: two swipes, the last 15 px are too few.
  EXPECT_EQ(moving.raised, (std::vector<Vec2>{{0, 1}, {0, 1}}));

  Swipes atLift;
  atLift.detector.detectSwipeAfterRelease = true;
  // Same path, but only the ends count: 575 - 500 = 75 px is one swipe however far past the
  // threshold it goes.
  atLift.drag({500, 500}, path);
  EXPECT_EQ(atLift.raised, (std::vector<Vec2>{{0, 1}})) << "one swipe, judged from start to lift";
}

TEST(SwipeDetector, FingersShareOneReferenceAndAnUnassignedEventStillMovesIt) {
  Swipes s;
  s.input.fingerDown(0, {100, 100});
  s.world.frame();
  s.input.fingerDown(1, {800, 800});  // resets the reference for both fingers
  s.world.frame();
  // From (800, 800) to (100, 130) is -700 across and -670 up, so left is the main axis. Measured
  // from the finger's own start it would have been 30 px up.
  s.input.fingerMove(0, {100, 130});  // measured from the second finger: far left and down
  s.world.frame();
  EXPECT_EQ(s.raised, (std::vector<Vec2>{{-1, 0}}));

  Swipes quiet;
  // With no signal assigned, the 30 px move to 530 raises nothing but still moves the reference
  // there. Had it stayed at 500, the later move to 545 would be 45 px and raise a swipe.
  quiet.detector.onSwipe = {};
  quiet.input.fingerDown(0, {500, 500});
  quiet.world.frame();
  quiet.input.fingerMove(0, {500, 530});
  quiet.world.frame();
  quiet.detector.onSwipe = engine::Ref<Vector2Signal>(quiet.swiped);
  quiet.input.fingerMove(0, {500, 545});  // 15 px past the moved reference: nothing
  quiet.world.frame();
  EXPECT_TRUE(quiet.raised.empty()) << "measured from 530, where the silent swipe left the reference";
  // 560 - 530 = 30 px, past the threshold again, now with a signal to raise.
  quiet.input.fingerMove(0, {500, 560});
  quiet.world.frame();
  EXPECT_EQ(quiet.raised, (std::vector<Vec2>{{0, 1}}));
}

TEST(InputHelper, GetTouchesCopiesThisFramesFingersAndTouchCreatorBuildsARecord) {
  Swipes s;
  // Ids that do not start at 0 show that a touch keeps its finger's id and is not numbered by its
  // place in the list.
  s.input.fingerDown(3, {10, 20});
  s.input.fingerDown(4, {30, 40});
  s.world.frame();
  std::vector<engine::Touch> touches = InputHelper::GetTouches();
  ASSERT_EQ(touches.size(), 2U);
  EXPECT_EQ(touches[0].fingerId, 3);
  EXPECT_EQ(touches[1].position, Vec2(30, 40));
  touches.clear();
  EXPECT_EQ(s.world.input().touches().size(), 2U) << "the list is the caller's own";

  TouchCreator fake;
  EXPECT_EQ(fake.phase(), engine::TouchPhase::Began);
  EXPECT_EQ(fake.position(), Vec2(0.0f));
  fake.setFingerId(7);
  fake.setPhase(engine::TouchPhase::Ended);
  fake.setPosition({1, 2});
  fake.setRawPosition({3, 4});
  fake.setDeltaPosition({5, 6});
  fake.setDeltaTime(0.5f);
  fake.setTapCount(2);
  const engine::Touch made = fake.Create();
  // Changed after Create, so a record that still looked into the creator would show 9 below.
  fake.setTapCount(9);
  EXPECT_EQ(made.fingerId, 7);
  EXPECT_EQ(made.phase, engine::TouchPhase::Ended);
  EXPECT_EQ(made.rawPosition, Vec2(3, 4));
  EXPECT_EQ(made.deltaPosition, Vec2(5, 6));
  EXPECT_EQ(made.deltaTime, 0.5f);
  EXPECT_EQ(made.tapCount, 2) << "a copy, not a view";
}

}  // namespace

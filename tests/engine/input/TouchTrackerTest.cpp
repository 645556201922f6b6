#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

struct Frame {
  bool down, held, up;
  std::vector<TouchPhase> phases;
};

Frame poll(ScriptedInput& input, InputState& state, double t) {
  input.poll(state, t);
  Frame f{state.pointerDown(), state.pointerHeld(), state.pointerUp(), {}};
  for (const Touch& touch : state.touches()) f.phases.push_back(touch.phase);
  return f;
}

TEST(TouchTracker, APressAndReleaseInOneFrameBothShowInThatFrame) {
  ScriptedInput input;
  InputState state;
  input.press({10, 10});
  input.release({10, 10});
  Frame f = poll(input, state, 0.0);
  EXPECT_TRUE(f.down);
  EXPECT_TRUE(f.up);
  EXPECT_FALSE(f.held);
  EXPECT_EQ(f.phases, (std::vector<TouchPhase>{TouchPhase::Began}));
  f = poll(input, state, 0.016);
  EXPECT_FALSE(f.down);
  EXPECT_FALSE(f.up);
  EXPECT_EQ(f.phases, (std::vector<TouchPhase>{TouchPhase::Ended})) << "the end is reported next frame";
  f = poll(input, state, 0.033);
  EXPECT_TRUE(f.phases.empty());
}

TEST(TouchTracker, APressHoldDragAndLiftGoThroughThePhases) {
  ScriptedInput input;
  InputState state;
  input.press({100, 100});
  EXPECT_EQ(poll(input, state, 0.0).phases, (std::vector<TouchPhase>{TouchPhase::Began}));
  Frame held = poll(input, state, 0.1);
  EXPECT_TRUE(held.held);
  EXPECT_FALSE(held.down);
  EXPECT_EQ(held.phases, (std::vector<TouchPhase>{TouchPhase::Stationary}));
  input.move({130, 140});
  Frame moved = poll(input, state, 0.2);
  EXPECT_EQ(moved.phases, (std::vector<TouchPhase>{TouchPhase::Moved}));
  EXPECT_EQ(state.touches()[0].deltaPosition, Vec2(30, 40));
  EXPECT_EQ(state.pointerPosition(), Vec2(130, 140));
  input.release({130, 140});
  Frame up = poll(input, state, 0.3);
  EXPECT_TRUE(up.up);
  EXPECT_EQ(up.phases, (std::vector<TouchPhase>{TouchPhase::Ended}));
}

TEST(TouchTracker, OnlyTheFirstFingerDrivesThePointer) {
  ScriptedInput input;
  InputState state;
  input.fingerDown(3, {10, 10});
  poll(input, state, 0.0);
  input.fingerDown(7, {500, 500});
  Frame second = poll(input, state, 0.1);
  EXPECT_FALSE(second.down) << "a second finger is a touch, not a new press";
  EXPECT_EQ(state.touchCount(), 2);
  EXPECT_EQ(state.pointerPosition(), Vec2(10, 10));
  input.fingerUp(7, {500, 500});
  EXPECT_FALSE(poll(input, state, 0.2).up);
  input.fingerUp(3, {12, 10});
  EXPECT_TRUE(poll(input, state, 0.3).up);
}

TEST(TouchTracker, ScheduledActionsHappenOnTheirFrame) {
  ScriptedInput input;
  InputState state;
  input.tap({5, 5}, 3);
  std::vector<bool> downs;
  std::vector<bool> ups;
  for (int i = 0; i < 5; ++i) {
    Frame f = poll(input, state, i * 0.016);
    downs.push_back(f.down);
    ups.push_back(f.up);
  }
  EXPECT_EQ(downs, (std::vector<bool>{false, false, true, false, false}));
  EXPECT_EQ(ups, (std::vector<bool>{false, false, false, true, false}));
}

}  // namespace
}  // namespace engine

/*
 * Checks how finger events that arrive between frames become pointer flags and touch phases. Most
 * tests queue events in a ScriptedInput and poll it into an InputState; one drives a TouchTracker
 * directly to fill its queue. An event that would hide an earlier press or lift waits for a later
 * frame, so several tests poll until nothing is left, with the time rising at each poll.
 */
#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchTracker.h"
#include "engine/log/LogCapture.h"

namespace engine {
namespace {

// A copy of what one frame reported, kept because the next poll overwrites the state. The phases
// stand in the order of the state's touches.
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
  // Held describes the end of the frame, when the finger is already up, while down and up tell
  // what happened during it.
  EXPECT_FALSE(f.held);
  // A touch record carries one phase at a time, so the flags can show both events at once but
  // Ended has to wait a frame.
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
  // The change since the previous frame: 130 - 100 and 140 - 100.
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
  // Lifting a finger that does not drive the pointer must not count as a pointer release.
  input.fingerUp(7, {500, 500});
  EXPECT_FALSE(poll(input, state, 0.2).up);
  input.fingerUp(3, {12, 10});
  EXPECT_TRUE(poll(input, state, 0.3).up);
}

TEST(TouchTracker, ScheduledActionsHappenOnTheirFrame) {
  ScriptedInput input;
  InputState state;
  // The frame number counts polls from one: the press shows in the third poll, index 2, and the
  // release in the fourth.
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

TEST(TouchTracker, EveryTapOfAStormHasAFrameOfItsOwnInOrder) {
  // A hundred taps delivered within ten frames, then a drag lifted and pressed again.
  ScriptedInput input;
  InputState state;
  std::vector<Frame> frames;
  std::vector<float> tapsAt;  // the pointer's x in each frame with a press
  auto frame = [&] {
    // The time comes from the number of frames stored so far, so the first poll is at 0.0 and each
    // later one is 0.01 further on.
    frames.push_back(poll(input, state, 0.01 * static_cast<double>(frames.size())));
    if (frames.back().down) tapsAt.push_back(state.pointerPosition().x);
  };
  for (int tap = 0; tap < 100; ++tap) {
    // The x position is the tap's number, which lets the check on tapsAt prove both that no tap is
    // lost and that none changes place.
    input.press({static_cast<float>(tap), 10.0f});
    input.release({static_cast<float>(tap), 10.0f});
    // Ten polls happen during delivery and each plays one tap, so ninety taps are still waiting
    // when the loop ends.
    if (tap % 10 == 9) frame();
  }
  input.press({500, 500});
  input.move({520, 500});
  input.release({520, 500});
  input.press({700, 700});
  while (!input.idle() && frames.size() < 300) frame();
  frame();

  int began = 0;
  int ended = 0;
  // Leaves out the last two frames, where the final press is still held. Frames 0 to 100 are the
  // hundred taps and the drag, each pressed and lifted within one frame.
  for (std::size_t f = 0; f + 2 < frames.size(); ++f) {
    EXPECT_TRUE(frames[f].down && frames[f].up && !frames[f].held) << "frame " << f << ": one whole tap";
  }
  for (const Frame& f : frames) {
    for (TouchPhase p : f.phases) {
      began += p == TouchPhase::Began;
      ended += p == TouchPhase::Ended;
    }
  }
  ASSERT_EQ(frames.size(), 103U) << "the hundred taps, the drag, the last press, one more";
  ASSERT_EQ(tapsAt.size(), 102U);
  for (std::size_t tap = 0; tap < 100; ++tap) EXPECT_EQ(tapsAt[tap], static_cast<float>(tap));
  // The press at 500 and the move to 520 fall in the same frame, so the position read with the
  // press is already the last one.
  EXPECT_EQ(tapsAt[100], 520.0f) << "the drag ends where it was lifted";
  const Frame& last = frames[101];
  EXPECT_TRUE(last.down && last.held && !last.up) << "the press after a lift waits for the next frame";
  EXPECT_EQ(tapsAt[101], 700.0f);
  // A hundred taps, the drag and the last press; that press is never lifted, so Ended comes one
  // short.
  EXPECT_EQ(began, 102);
  EXPECT_EQ(ended, 101);
}

TEST(TouchTracker, AFloodOfEventsIsBoundedAndFingersAlreadyDownStillLift) {
  LogCapture log;
  TouchTracker tracker;
  InputState state;
  // Pressed before the queue fills, so its lift has to be accepted later even when the queue is
  // full.
  tracker.fingerDown(7, {1, 1});  // held through the flood
  for (int tap = 0; tap < 10000; ++tap) {
    tracker.fingerDown(1, {static_cast<float>(tap), 10.0f});
    tracker.fingerMove(1, {static_cast<float>(tap), 11.0f});
    tracker.fingerMove(7, {static_cast<float>(tap), 1.0f});  // moves of two fingers in turn never merge
    tracker.fingerUp(1, {static_cast<float>(tap), 12.0f});
  }
  tracker.fingerUp(7, {2, 2});
  // Past the bound only lifts of fingers let in are queued: the held one's, the last tap's.
  EXPECT_LE(tracker.waiting(), TouchTracker::kMaxWaiting + 2);
  // One warning covers the whole flood rather than one for each event turned away.
  EXPECT_EQ(log.count(LogLevel::Warning, "touch events wait for frames"), 1U);
  int presses = 0;
  bool lifted = false;
  // Also waits for fingers still down, not just for an empty queue. The limit of 5000 polls ends
  // the loop if a finger never lifts, and the checks below then fail.
  for (int frame = 0; frame < 5000 && (tracker.waiting() > 0 || tracker.anyFingerDown()); ++frame) {
    tracker.poll(state, 0.01 * frame);
    for (const Touch& t : state.touches()) {
      presses += t.fingerId == 1 && t.phase == TouchPhase::Began;
      lifted = lifted || (t.fingerId == 7 && t.phase == TouchPhase::Ended);
    }
  }
  EXPECT_FALSE(tracker.anyFingerDown()) << "no finger is left down";
  EXPECT_TRUE(lifted) << "the finger held through the flood lifts";
  EXPECT_GE(presses, 500) << "the taps that fit are all played";
  // Fewer than the ten thousand sent, so the bound did turn taps away.
  EXPECT_LT(presses, 1000);
  // Once caught up, taps are taken again.
  tracker.fingerDown(1, {3, 3});
  // Later than any time used in the loop above, which stays below 50 seconds.
  tracker.poll(state, 100.0);
  EXPECT_TRUE(state.pointerDown());
}

TEST(TouchTracker, ALiftAndANewPressOfOneFingerKeepBothRecords) {
  ScriptedInput input;
  InputState state;
  input.fingerDown(4, {10, 10});
  poll(input, state, 0.0);
  input.fingerUp(4, {10, 10});
  input.fingerDown(4, {300, 300});
  // A press then a lift can share a frame, but a lift then a press of the pointer's finger cannot:
  // the new press waits, so the old touch still reports Ended.
  Frame lift = poll(input, state, 0.1);
  EXPECT_TRUE(lift.up);
  EXPECT_FALSE(lift.down);
  EXPECT_EQ(lift.phases, (std::vector<TouchPhase>{TouchPhase::Ended}));
  Frame press = poll(input, state, 0.2);
  EXPECT_TRUE(press.down);
  EXPECT_EQ(press.phases, (std::vector<TouchPhase>{TouchPhase::Began}));
  EXPECT_EQ(state.touches()[0].fingerId, 4);
  EXPECT_EQ(state.pointerPosition(), Vec2(300, 300));

  // A second finger tapping twice within a frame while the first holds: both taps show,
  // the first one's end beside the second one's start.
  input.fingerDown(9, {50, 50});
  input.fingerUp(9, {50, 50});
  input.fingerDown(9, {60, 60});
  input.fingerUp(9, {60, 60});
  // Both taps of finger 9 have a record in the same frame, so a finger id is not unique among the
  // touches.
  EXPECT_EQ(poll(input, state, 0.3).phases, (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Began, TouchPhase::Began}));
  EXPECT_EQ(poll(input, state, 0.4).phases, (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Ended, TouchPhase::Ended}));
  EXPECT_EQ(state.touchCount(), 3);
  EXPECT_FALSE(state.pointerDown());
}

TEST(TouchTracker, MovesBehindABacklogAreMergedAndLandInOrder) {
  ScriptedInput input;
  InputState state;
  for (int tap = 0; tap < 5; ++tap) {
    input.press({10, 10});
    input.release({10, 10});
  }
  input.press({100, 100});
  // If each move kept a place of its own in the queue, the bound on waiting events could turn away
  // the last one, and the pointer would not finish at 130, 140.
  for (int i = 1; i <= 10000; ++i) input.move({100.0f + static_cast<float>(i % 50), 100.0f});
  input.move({130, 140});
  int frames = 0;
  // Counts the polls needed to empty the input; the limit of 20 turns an input that never becomes
  // idle into a failed count instead of a hang.
  for (; !input.idle() && frames < 20; ++frames) poll(input, state, 0.01 * frames);
  EXPECT_EQ(frames, 6) << "five taps, then the drag";
  EXPECT_TRUE(state.pointerHeld());
  EXPECT_EQ(state.pointerPosition(), Vec2(130, 140));
}

}  // namespace
}  // namespace engine

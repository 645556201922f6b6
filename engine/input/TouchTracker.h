#pragma once
// Turns raw finger events (down, move, up, cancel by finger id, in pixels with the origin
// bottom-left) into the per-frame input the game reads: one touch record per finger with
// its phase, and the primary pointer. Every platform backend (scripted, desktop window,
// browser) feeds one of these, so all of them behave alike.
//
// The primary pointer follows the first finger that goes down while no other finger is
// primary; further fingers are touches only. A finger that goes down and up within one
// frame shows Began in that frame and Ended in the next, while the pointer shows both its
// press and its release in the first frame.
//
// No event is lost when they come faster than frames. Events are kept in the order they
// came and a frame takes them up to the first press or hover of the pointer that follows a
// release of it in that same frame; that event and everything after it wait for the next
// frame.
// So a frame sees at most one press and one release of the pointer, the press first, and
// every reader keeps its one-step-per-frame rules: each press is its own "went down"
// frame, and a lift followed by a new press is a release in one frame and a press in the
// next, never a release that seems to come after the press. With at most one press or
// release a frame nothing waits. A storm of taps is played out a tap a frame; moves that
// wait are merged, so a drag behind a backlog does not grow it. The backlog is bounded
// (kMaxWaiting events, more than half a minute of taps at 60 frames a second): beyond it
// a new finger's press is dropped with everything that finger does until it lifts, and
// moves are dropped, with one warning, so that a flood of events cannot take the memory;
// fingers already down still lift.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <utility>

#include "engine/input/InputState.h"

namespace engine {

class TouchTracker {
public:
  static constexpr std::size_t kMaxWaiting = 2048;

  void fingerDown(int id, Vec2 at);
  void fingerMove(int id, Vec2 at);
  void fingerUp(int id, Vec2 at);
  void fingerCancel(int id);
  // The mouse when no finger is down: moving it moves the pointer.
  void hover(Vec2 at);

  // Writes this frame's touches and pointer into `state`; `now` is in seconds.
  void poll(InputState& state, double now);

  bool anyFingerDown() const { return !fingers_.empty(); }
  // Events that came in and wait for a later frame.
  std::size_t waiting() const { return events_.size(); }

private:
  struct Event {
    enum Kind { Down, Move, Up, Cancel, Hover } kind;
    int id;
    Vec2 at;
  };
  struct Finger {
    Vec2 position{0.0f};
    Vec2 lastReported{0.0f};
    double lastChange = 0.0;
    int tapCount = 1;
    bool beganReported = false;
    bool ended = false;
    bool canceled = false;
    bool endReported = false;
    bool moved = false;
  };
  // A finger id comes back as soon as it lifts; its old record still reports Ended while
  // the new one reports Began, so records are told apart by the order they were made in.
  using FingerKey = std::pair<int, std::uint64_t>;

  void push(Event e);
  // The record of finger `id` that is still down, or nullptr.
  Finger* live(int id);
  // Plays one event; false when it must wait for the next frame.
  bool apply(const Event& e, InputState& state, double now, bool& releasedThisFrame);

  std::deque<Event> events_;
  std::set<int> droppedFingers_;  // pressed while the backlog was full: ignored until they lift
  bool warnedFull_ = false;
  std::map<FingerKey, Finger> fingers_;
  std::uint64_t nextRecord_ = 0;
  int primary_ = -1;
  double lastTapTime_ = -10.0;
  Vec2 lastTapAt_{0.0f};
  int lastTapCount_ = 0;
};

}  // namespace engine

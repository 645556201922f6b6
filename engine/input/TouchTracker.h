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
#include <map>
#include <vector>

#include "engine/input/InputState.h"

namespace engine {

class TouchTracker {
public:
  void fingerDown(int id, Vec2 at);
  void fingerMove(int id, Vec2 at);
  void fingerUp(int id, Vec2 at);
  void fingerCancel(int id);
  // The mouse when no finger is down: moving it moves the pointer.
  void hover(Vec2 at);

  // Writes this frame's touches and pointer into `state`; `now` is in seconds.
  void poll(InputState& state, double now);

  bool anyFingerDown() const { return !fingers_.empty(); }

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

  std::vector<Event> events_;
  std::map<int, Finger> fingers_;
  int primary_ = -1;
  double lastTapTime_ = -10.0;
  Vec2 lastTapAt_{0.0f};
  int lastTapCount_ = 0;
};

}  // namespace engine

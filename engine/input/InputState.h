#pragma once
// What the player did in one frame, as components read it through world().input():
// the primary pointer (mouse button 0; on a touch screen the first finger), the fingers,
// and the screen size.
//
//   if (input.pointerDown()) ...     // went down this frame
//   if (input.pointerHeld()) ...     // is down now
//   if (input.pointerUp()) ...       // went up this frame
// A press and a release inside one frame both show in that frame.
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Types.h"

namespace engine {

class InputState {
public:
  bool pointerDown() const { return down_; }
  bool pointerHeld() const { return held_; }
  bool pointerUp() const { return up_; }
  Vec2 pointerPosition() const { return position_; }
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  Vec2 screenSize() const { return screen_; }
  float screenWidth() const { return screen_.x; }
  float screenHeight() const { return screen_.y; }

  // Written by the input backends.
  void beginFrame() {
    down_ = false;
    up_ = false;
    touches_.clear();
  }
  void pressPointer(Vec2 at) {
    down_ = true;
    held_ = true;
    position_ = at;
  }
  void releasePointer(Vec2 at) {
    up_ = true;
    held_ = false;
    position_ = at;
  }
  void movePointer(Vec2 at) { position_ = at; }
  void addTouch(const Touch& t) { touches_.push_back(t); }
  void setScreenSize(Vec2 size) { screen_ = size; }

private:
  bool down_ = false;
  bool held_ = false;
  bool up_ = false;
  Vec2 position_{0.0f};
  std::vector<Touch> touches_;
  Vec2 screen_{1080.0f, 2340.0f};
};

// Feeds an InputState once per frame, at the start of the frame.
class InputBackend {
public:
  virtual ~InputBackend() = default;
  // Writes this frame's input; `now` is the world's unscaled time in seconds.
  virtual void poll(InputState& state, double now) = 0;
};

}  // namespace engine

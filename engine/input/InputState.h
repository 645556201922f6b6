#pragma once
// What the player did in one frame, as components read it through world().input():
// the primary pointer (mouse button 0; on a touch screen the first finger), the fingers,
// and the screen size.
//
// The screen is the game's part of the display. Backends write the display's size and
// positions on the display; by default the game takes all of it. A game made for portrait
// screens sets a widest shape (setWidestAspect): on a wider display the game's screen is
// the centred band of Letterbox::fit, and every position the game reads (pointer, touches)
// is in that band, so a press lands where the band shows it.
//
// pointerDown() and pointerUp() are true in the frame the pointer went down or up,
// pointerHeld() while it is down. See examples/input.cpp.
// A press and a release inside one frame both show in that frame, the press having come
// first. Presses and releases that come faster than frames are played out over the frames
// that follow, in order: each press has a frame of its own (TouchTracker.h).
#include <vector>

#include "engine/input/Letterbox.h"
#include "engine/input/Touch.h"
#include "engine/math/Types.h"

namespace engine {

class InputState {
public:
  bool pointerDown() const { return down_; }
  bool pointerHeld() const { return held_; }
  bool pointerUp() const { return up_; }
  Vec2 pointerPosition() const { return box_.toGame(position_); }
  const std::vector<Touch>& touches() const { return box_.boxed() ? fitted_ : touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  Vec2 screenSize() const { return box_.size; }
  float screenWidth() const { return box_.size.x; }
  float screenHeight() const { return box_.size.y; }
  // The whole display, and where the game's screen lies on it.
  Vec2 displaySize() const { return box_.display; }
  const Letterbox& letterbox() const { return box_; }

  // The widest shape (width / height) the game's screen takes; 0 (the default) takes the
  // whole display whatever its shape.
  void setWidestAspect(float widestAspect) {
    widestAspect_ = widestAspect;
    refit();
  }
  float widestAspect() const { return widestAspect_; }

  // Written by the input backends.
  void beginFrame() {
    down_ = false;
    up_ = false;
    touches_.clear();
    fitted_.clear();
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
  void addTouch(const Touch& t) {
    touches_.push_back(t);
    if (box_.boxed()) fitted_.push_back(fittedTouch(t));
  }
  // The display's size (the game's screen unless a widest shape boxes it).
  void setScreenSize(Vec2 size) {
    display_ = size;
    refit();
  }

private:
  bool down_ = false;
  bool held_ = false;
  bool up_ = false;
  Vec2 position_{0.0f};  // on the display
  std::vector<Touch> touches_;  // as the backend wrote them, on the display
  std::vector<Touch> fitted_;   // the same in the game's screen, while boxed
  Vec2 display_{1080.0f, 2340.0f};
  float widestAspect_ = 0.0f;
  Letterbox box_ = Letterbox::fit(display_, 0.0f);

  Touch fittedTouch(Touch t) const {
    t.position = box_.toGame(t.position);
    t.rawPosition = box_.toGame(t.rawPosition);
    return t;
  }
  void refit() {
    box_ = Letterbox::fit(display_, widestAspect_);
    fitted_.clear();
    if (box_.boxed())
      for (const Touch& t : touches_) fitted_.push_back(fittedTouch(t));
  }
};

// Feeds an InputState once per frame, at the start of the frame.
class InputBackend {
public:
  virtual ~InputBackend() = default;
  // Writes this frame's input; `now` is the world's unscaled time in seconds.
  virtual void poll(InputState& state, double now) = 0;
};

}  // namespace engine

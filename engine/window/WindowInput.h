#pragma once
// The window's input backend: mouse and window events, in window coordinates (origin
// top-left, in screen units), become finger 0 and the screen size in framebuffer pixels
// (origin bottom-left). Knows nothing of GLFW, so it is tested without a display.
#include "engine/input/InputState.h"
#include "engine/input/TouchTracker.h"
#include "engine/math/Types.h"

namespace engine {

class WindowInput final : public InputBackend {
public:
  // Window size (screen units) and framebuffer size (pixels); they differ on displays
  // that scale windows. Sizes at or below zero (a minimised window) keep the last good one.
  void resize(Vec2 windowSize, Vec2 framebufferSize);
  Vec2 framebufferSize() const { return framebuffer_; }
  Vec2 windowSize() const { return window_; }

  // A window position to framebuffer pixels from the bottom-left.
  Vec2 toPixels(Vec2 windowPosition) const;

  void buttonDown(Vec2 windowPosition);
  void buttonUp(Vec2 windowPosition);
  void cursorMoved(Vec2 windowPosition);
  // The cursor left the window or the window lost focus while the button was down.
  void cancel();

  void poll(InputState& state, double now) override;

private:
  TouchTracker tracker_;
  Vec2 window_{390.0f, 844.0f};
  Vec2 framebuffer_{390.0f, 844.0f};
  bool buttonHeld_ = false;
};

}  // namespace engine

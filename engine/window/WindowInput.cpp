/*
 * Turns mouse events into one finger's touches: buttonHeld_ decides whether cursor motion drags or
 * hovers, and positions become pixels as events arrive.
 */
#include "engine/window/WindowInput.h"

namespace engine {

void WindowInput::resize(Vec2 windowSize, Vec2 framebufferSize) {
  if (windowSize.x > 0.0f && windowSize.y > 0.0f) window_ = windowSize;
  if (framebufferSize.x > 0.0f && framebufferSize.y > 0.0f) framebuffer_ = framebufferSize;
}

Vec2 WindowInput::toPixels(Vec2 p) const {
  // resize() stores only positive sizes, so this never divides by zero.
  const Vec2 scale = framebuffer_ / window_;
  // With a 390x844 window and a 780x1688 framebuffer, (100, 44) becomes (200, 1600).
  return {p.x * scale.x, (window_.y - p.y) * scale.y};
}

void WindowInput::buttonDown(Vec2 p) {
  buttonHeld_ = true;
  tracker_.fingerDown(0, toPixels(p));
}

void WindowInput::buttonUp(Vec2 p) {
  if (!buttonHeld_) return;
  buttonHeld_ = false;
  tracker_.fingerUp(0, toPixels(p));
}

void WindowInput::cursorMoved(Vec2 p) {
  if (buttonHeld_) tracker_.fingerMove(0, toPixels(p));
  else tracker_.hover(toPixels(p));
}

void WindowInput::cancel() {
  if (!buttonHeld_) return;
  // Clearing the flag makes buttonUp() ignore a release that arrives after the cancel.
  buttonHeld_ = false;
  tracker_.fingerCancel(0);
}

void WindowInput::poll(InputState& state, double now) {
  tracker_.poll(state, now);
  state.setScreenSize(framebuffer_);
}

}  // namespace engine

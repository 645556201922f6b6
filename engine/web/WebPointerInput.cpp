#include "engine/web/WebPointerInput.h"

namespace engine {

void WebPointerInput::touchStart(int id, Vec2 css) {
  // A finger the browser says went down again lost its end on the way: it is a new touch.
  if (touches_.count(id) != 0) tracker_.fingerCancel(id);
  // A finger that lands while the mouse button is down takes over.
  if (mouseHeld_) {
    tracker_.fingerCancel(kMouseFinger);
    mouseHeld_ = false;
  }
  touches_.insert(id);
  tracker_.fingerDown(id, metrics_.toPixels(css));
}

void WebPointerInput::touchMove(int id, Vec2 css) {
  if (touches_.count(id) != 0) tracker_.fingerMove(id, metrics_.toPixels(css));
}

void WebPointerInput::touchEnd(int id, Vec2 css) {
  if (touches_.erase(id) != 0) tracker_.fingerUp(id, metrics_.toPixels(css));
}

void WebPointerInput::touchCancel(int id) {
  if (touches_.erase(id) != 0) tracker_.fingerCancel(id);
}

void WebPointerInput::mouseDown(Vec2 css) {
  if (!touches_.empty() || mouseHeld_) return;
  mouseHeld_ = true;
  tracker_.fingerDown(kMouseFinger, metrics_.toPixels(css));
}

void WebPointerInput::mouseMove(Vec2 css) {
  if (!touches_.empty()) return;
  if (mouseHeld_) tracker_.fingerMove(kMouseFinger, metrics_.toPixels(css));
  else tracker_.hover(metrics_.toPixels(css));
}

void WebPointerInput::mouseUp(Vec2 css) {
  if (!mouseHeld_) return;
  mouseHeld_ = false;
  tracker_.fingerUp(kMouseFinger, metrics_.toPixels(css));
}

void WebPointerInput::cancelAll() {
  for (int id : touches_) tracker_.fingerCancel(id);
  touches_.clear();
  if (mouseHeld_) tracker_.fingerCancel(kMouseFinger);
  mouseHeld_ = false;
}

void WebPointerInput::poll(InputState& state, double now) {
  state.setScreenSize(metrics_.pixelSize());
  tracker_.poll(state, now);
}

}  // namespace engine

#pragma once
// The page's input backend: the canvas's touch and mouse events, in CSS pixels from the
// canvas's top-left, become fingers of a TouchTracker in canvas pixels from the
// bottom-left, and the canvas's pixel size becomes the screen size. Every finger keeps the
// browser's touch identifier; the first one down is the primary pointer. The mouse is one
// more finger (kMouseFinger) while its button is down, and moves the pointer otherwise.
//
// Browsers follow a tap with made-up mouse events for pages that only read the mouse. The
// page cancels those (preventDefault), and any that still arrive while a finger is down
// are ignored here, so that a tap counts once.
//
// Knows nothing of the browser: the page's event handlers call it (BrowserPage.h), and the
// tests call it directly.
#include <set>

#include "engine/input/InputState.h"
#include "engine/input/TouchTracker.h"
#include "engine/web/CanvasMetrics.h"

namespace engine {

class WebPointerInput final : public InputBackend {
public:
  // Far from the small numbers browsers give their touches.
  static constexpr int kMouseFinger = 1 << 24;

  void setMetrics(const CanvasMetrics& metrics) { metrics_ = metrics; }
  const CanvasMetrics& metrics() const { return metrics_; }

  void touchStart(int id, Vec2 css);
  void touchMove(int id, Vec2 css);
  void touchEnd(int id, Vec2 css);
  void touchCancel(int id);

  void mouseDown(Vec2 css);
  void mouseMove(Vec2 css);
  void mouseUp(Vec2 css);

  // The page was hidden or lost the focus: every finger and the mouse button are let go as
  // cancelled (no tap, no release at a made-up place).
  void cancelAll();

  bool anyFingerDown() const { return !touches_.empty() || mouseHeld_; }

  void poll(InputState& state, double now) override;

private:
  TouchTracker tracker_;
  CanvasMetrics metrics_;
  std::set<int> touches_;
  bool mouseHeld_ = false;
};

}  // namespace engine

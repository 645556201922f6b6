/*
 * Turns the frame's touches into swipe signals. onFrame scales each touch to canvas units and
 * updates two stored points: fingerUpPos is the reference a drag is measured from, fingerDownPos
 * the latest position. DetectSwipe compares the two and OnSwipe raises the signal.
 */
#include "gameplay/SwipeDetector.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "gameplay/InputHelper.h"

using engine::TouchPhase;
using engine::Vec2;

void SwipeDetector::onFrame() {
  const engine::Canvas* canvas = object().getComponentInParent<engine::Canvas>();
  const float pixelsPerUnit = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
  for (const engine::Touch& touch : InputHelper::GetTouches()) {
    const Vec2 at = touch.position / pixelsPerUnit;
    if (touch.phase == TouchPhase::Began) {
      fingerUpPos = at;
      fingerDownPos = at;
      sawBegin_ = true;
    }
    if (!sawBegin_) continue;
    if (touch.phase == TouchPhase::Moved && !detectSwipeAfterRelease) {
      fingerDownPos = at;
      DetectSwipe();
    }
    if (touch.phase == TouchPhase::Ended) {
      fingerDownPos = at;
      DetectSwipe();
    }
  }
}

void SwipeDetector::DetectSwipe() {
  const float dy = fingerDownPos.y - fingerUpPos.y;
  const float dx = fingerDownPos.x - fingerUpPos.x;
  const float v = std::abs(dy);
  const float h = std::abs(dx);
  // The longer axis decides: with the threshold at 20 a move of (5, 21) is up, while (30, 30)
  // matches neither branch and keeps its reference.
  if (v > SWIPE_THRESHOLD && v > h) {
    if (dy > 0.0f) OnSwipe({0.0f, 1.0f});
    else if (dy < 0.0f) OnSwipe({0.0f, -1.0f});
    // With the reference moved to the finger, an Ended at this same spot measures zero and raises
    // nothing more.
    fingerUpPos = fingerDownPos;
  } else if (h > SWIPE_THRESHOLD && h > v) {
    if (dx > 0.0f) OnSwipe({1.0f, 0.0f});
    else if (dx < 0.0f) OnSwipe({-1.0f, 0.0f});
    fingerUpPos = fingerDownPos;
  }
}

void SwipeDetector::OnSwipe(Vec2 direction) {
  if (Vector2Signal* event = onSwipe.get()) event->raise(direction);
}

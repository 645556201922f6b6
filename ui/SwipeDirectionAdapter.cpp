/*
 * Compares the absolute components strictly, so (3, -5) invokes onDown while (4, 4) invokes
 * nothing.
 */
#include "ui/SwipeDirectionAdapter.h"

#include <cmath>

void SwipeDirectionAdapter::OnSwipe(engine::Vec2 direction) {
  const float h = std::abs(direction.x);
  const float v = std::abs(direction.y);
  if (v > h) (direction.y > 0.0f ? onUp : onDown).invoke();
  else if (h > v) (direction.x > 0.0f ? onRight : onLeft).invoke();
}

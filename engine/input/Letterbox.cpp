/*
 * Fits a centred band of limited width into a display and maps display positions into it, holding
 * those beyond its edges at the nearest edge.
 */
#include "engine/input/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool positive(float v) { return v > 0.0f && std::isfinite(v); }
}  // namespace

Letterbox Letterbox::fit(Vec2 display, float widestAspect) {
  Letterbox box;
  box.display = display;
  box.size = display;
  if (!positive(display.x) || !positive(display.y) || !positive(widestAspect)) return box;
  // Rounded to whole pixels: a 1920 by 1080 display with widest aspect 0.5625 gives 607.5, so 608,
  // and the band starts at x = 656.
  const float widest = std::floor(display.y * widestAspect + 0.5f);
  if (display.x <= widest || widest < 1.0f) return box;
  box.size = {widest, display.y};
  box.origin = {std::floor((display.x - widest) * 0.5f), 0.0f};
  return box;
}

Vec2 Letterbox::toGame(Vec2 p) const {
  if (!boxed()) return p;
  const Vec2 inside = p - origin;
  return {std::clamp(inside.x, 0.0f, size.x), std::clamp(inside.y, 0.0f, size.y)};
}

}  // namespace engine

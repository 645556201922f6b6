/*
 * Turns a CSS size and a device ratio into whole canvas pixels, then maps CSS points by that
 * rounded size rather than by the ratio.
 */
#include "engine/web/CanvasMetrics.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasMetrics CanvasMetrics::fit(Vec2 cssSize, float devicePixelRatio, const PixelBudget& budget) {
  CanvasMetrics m;
  m.css_.x = std::isfinite(cssSize.x) && cssSize.x > 1.0f ? cssSize.x : 1.0f;
  m.css_.y = std::isfinite(cssSize.y) && cssSize.y > 1.0f ? cssSize.y : 1.0f;
  float ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0.0f ? devicePixelRatio : 1.0f;
  if (budget.maxRatio > 0.0f) ratio = std::min(ratio, budget.maxRatio);
  const float area = m.css_.x * m.css_.y;
  // Pixels grow with the square of the ratio, hence the root: 1000 by 1000 CSS pixels at ratio 2
  // make 4,000,000, over the default 2,527,200, so the ratio drops to about 1.59.
  if (budget.maxPixels > 0.0f && area * ratio * ratio > budget.maxPixels) ratio = std::sqrt(budget.maxPixels / area);
  m.ratio_ = ratio;
  m.width_ = std::max(1, static_cast<int>(std::lround(m.css_.x * ratio)));
  m.height_ = std::max(1, static_cast<int>(std::lround(m.css_.y * ratio)));
  return m;
}

Vec2 CanvasMetrics::pixelSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

Vec2 CanvasMetrics::toPixels(Vec2 cssFromTopLeft) const {
  // Scaled by the rounded canvas size, so that the canvas's far edge maps to its last pixel
  // exactly.
  const Vec2 scale = pixelSize() / css_;
  // The y axis flips: in a canvas 400 pixels high for 200 CSS pixels, a point 50 from the top
  // lands at 400 - 50 * 2 = 300.
  return {cssFromTopLeft.x * scale.x, static_cast<float>(height_) - cssFromTopLeft.y * scale.y};
}

}  // namespace engine

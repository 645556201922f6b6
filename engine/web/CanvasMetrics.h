#pragma once
// The size of the page's canvas: its size on the page in CSS pixels and how many of the
// canvas's own pixels go to one CSS pixel. The ratio is the device's pixel ratio, capped so
// that a phone with a dense screen still draws sixty frames a second: at most maxRatio, and
// at most maxPixels pixels in all.
#include "engine/math/Types.h"

namespace engine {

struct PixelBudget {
  float maxRatio = 2.0f;
  float maxPixels = 1080.0f * 2340.0f;
};

class CanvasMetrics {
public:
  CanvasMetrics() = default;
  // The canvas for a page area of `cssSize` on a device of `devicePixelRatio`. A size at or
  // below zero (a page not laid out yet) counts as one CSS pixel; a ratio that is not a
  // positive number counts as 1.
  static CanvasMetrics fit(Vec2 cssSize, float devicePixelRatio, const PixelBudget& budget = {});

  Vec2 cssSize() const { return css_; }
  float pixelRatio() const { return ratio_; }
  // The canvas's pixels (whole numbers, at least 1 each way): the screen size the game sees.
  int pixelWidth() const { return width_; }
  int pixelHeight() const { return height_; }
  Vec2 pixelSize() const;

  // A point on the canvas in CSS pixels from its top-left corner, in canvas pixels from the
  // bottom-left (the engine's screen coordinates).
  Vec2 toPixels(Vec2 cssFromTopLeft) const;

  bool operator==(const CanvasMetrics&) const = default;

private:
  Vec2 css_{1.0f, 1.0f};
  float ratio_ = 1.0f;
  int width_ = 1;
  int height_ = 1;
};

}  // namespace engine

#pragma once
// Draws a line through a list of points, as a strip facing the camera, its width and colour
// running from the start values to the end values.
//
//   auto& line = obj.addComponent<LineRenderer>();
//   line.setPositionCount(3);
//   line.setPositions({{0, 0, 0}, {0, 1, 1}, {0, 0, 2}});
//   line.setEnabled(false);                       // hidden, points kept
//
// Points are in world space, or, with useWorldSpace false, in the object's space.
// setPositionCount keeps the first points and adds points at the origin; setPositions
// sets the count too. Indices outside the list are refused with an error line.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
  ENGINE_COMPONENT(LineRenderer, Renderer)

public:
  LineRenderer() = default;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void setPositionCount(int count);
  Vec3 position(int index) const;
  void setPosition(int index, const Vec3& p);
  const std::vector<Vec3>& positions() const { return positions_; }
  void setPositions(std::vector<Vec3> points) { positions_ = std::move(points); }

  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void setWidth(float both) { startWidth_ = endWidth_ = both; }
  void setStartWidth(float w) { startWidth_ = w; }
  void setEndWidth(float w) { endWidth_ = w; }
  Color startColor() const { return startColor_; }
  Color endColor() const { return endColor_; }
  void setColor(const Color& both) { startColor_ = endColor_ = both; }
  void setStartColor(const Color& c) { startColor_ = c; }
  void setEndColor(const Color& c) { endColor_ = c; }
  bool useWorldSpace() const { return useWorldSpace_; }
  void setUseWorldSpace(bool world) { useWorldSpace_ = world; }
  // Joins the last point back to the first.
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }

  // A point in world space, whichever space the points are kept in.
  Vec3 worldPosition(int index) const;

  static void describe(TypeBuilder<LineRenderer>& t) {
    t.field("positions", &LineRenderer::positions_)
        .field("startWidth", &LineRenderer::startWidth_)
        .field("endWidth", &LineRenderer::endWidth_)
        .field("startColor", &LineRenderer::startColor_)
        .field("endColor", &LineRenderer::endColor_)
        .field("useWorldSpace", &LineRenderer::useWorldSpace_)
        .field("loop", &LineRenderer::loop_);
  }

private:
  bool indexOk(int index) const;

  std::vector<Vec3> positions_;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
  bool useWorldSpace_ = true;
  bool loop_ = false;
};

}  // namespace engine

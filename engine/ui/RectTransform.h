#pragma once
// The rectangle of an interface element, on the same scene object as its Transform.
//
// Layout: the parent's rectangle (the canvas, or another element) is the frame. The
// anchors (anchorMin, anchorMax, 0..1 of the parent's rectangle) fix the anchor area; the
// element's size is the anchor area's size plus sizeDelta; the pivot (0..1 of the element)
// is the point the element is placed by; anchoredPosition is the pivot's offset from the
// anchor reference point (the point of the anchor area at the pivot's proportions). With
// the default centre anchors and pivot, anchoredPosition is the offset from the parent's
// centre and sizeDelta the size.
//
//   auto& rect = RectTransform::on(button);       // the object's rectangle, added if missing
//   rect.setAnchors({0, 0}, {0, 0});               // bottom-left corner of the parent
//   rect.setPivot({0, 0});
//   rect.setSizeDelta({120, 48});
//   rect.setAnchoredPosition({16, 16});            // 16 units in from that corner
//   Rect local = rect.rect();                      // (0, 0, 120, 48) in its own space
//   auto p = rect.screenPointToLocalPoint(input.pointerPosition());   // for hit tests
//
// Position and the Transform: the Transform's local position is the one stored position.
// anchoredPosition is read from it (local x, y minus the anchor reference point) and
// written into it (z is left alone), so code that moves the Transform moves the element
// and the two never disagree. Changing anchors, pivot or sizeDelta keeps the anchored
// position of this element and of every element below it, moving their Transforms as
// needed (a parent that grows keeps corner-anchored children in their corners). A root
// canvas drives its own rectangle from the screen (see Canvas.h).
//
// Designer data and clones carry the Transform's local position, the anchors, the pivot
// and sizeDelta; the anchored position follows from them.
#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/ui/Rect.h"

namespace engine {

class Camera;
class Canvas;

class RectTransform final : public Component {
  ENGINE_COMPONENT(RectTransform, Component)

public:
  // The rectangle of an object, added to it when it has none.
  static RectTransform& on(SceneObject& object);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  void setAnchorMin(Vec2 anchor);
  void setAnchorMax(Vec2 anchor);
  void setAnchors(Vec2 min, Vec2 max);
  Vec2 pivot() const { return pivot_; }
  void setPivot(Vec2 pivot);
  Vec2 sizeDelta() const { return sizeDelta_; }
  void setSizeDelta(Vec2 sizeDelta);
  // The element's size with the current anchors (sets sizeDelta to match).
  void setSize(Vec2 size);

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 position);

  // The rectangle in the element's own space: its pivot is at (0, 0).
  Rect rect() const;
  Vec2 size() const { return rect().size(); }

  // The rectangle of the parent object, or null. A parent with an interface component
  // (canvas, image, button, text label) always has one: it is added here if that
  // component's creation has not added it yet.
  RectTransform* parentRect() const;
  // The nearest canvas on this object or above it, and the top one (which decides how the
  // interface is drawn); null outside any canvas.
  Canvas* canvas() const;
  Canvas* rootCanvas() const;

  // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> worldCorners() const;

  // A screen point (pixels, origin bottom-left) to this element's local space, as seen
  // through `camera`, or straight along +z without one (screen-space overlay canvases).
  // Empty when the view ray misses the element's plane (parallel to it, or behind the
  // camera). The root canvas's layout is brought up to date first.
  std::optional<Vec2> screenPointToLocalPoint(Vec2 screen, const Camera* camera) const;
  // The same through the camera of this element's canvas (none for overlay canvases).
  std::optional<Vec2> screenPointToLocalPoint(Vec2 screen) const;
  // Whether the screen point falls inside rect() (see Rect::contains for the edges).
  bool containsScreenPoint(Vec2 screen, const Camera* camera) const;
  bool containsScreenPoint(Vec2 screen) const;

  static void describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("pivot", &RectTransform::pivot_)
        .field("sizeDelta", &RectTransform::sizeDelta_);
  }

private:
  friend class Canvas;
  friend class UiService;

  // The conversion and the test alone, for callers that brought the layout up to date.
  std::optional<Vec2> toLocal(Vec2 screen, const Camera* camera) const;
  bool contains(Vec2 screen, const Camera* camera) const;

  // The point of the parent's rectangle, in the parent's space, that anchoredPosition is
  // measured from.
  Vec2 anchorReference() const;
  // Runs `change`, then puts this element and every element below it back at the anchored
  // positions they had before.
  template <class F>
  void keepingAnchoredPositions(F&& change);
  // For root canvases, which drive their own rectangle.
  void drive(Vec2 size);

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine

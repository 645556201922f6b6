/*
 * Follows a world point by recomputing the element's anchored position in each late frame. The two
 * setters only replace target, so a new one takes effect at the next onLateFrame; camera,
 * rectangle and canvas are looked up once, before the first frame.
 */
#include "ui/UIScreenFromWorldTarget.h"

void UIScreenFromWorldTarget::SetTargetObject(engine::Ref<engine::SceneObject> newTarget) {
  // Keeps only the object's transform; newTarget is dereferenced, so it must not be empty.
  target = engine::Ref<engine::Transform>(newTarget->transform());
}

void UIScreenFromWorldTarget::SetTargetTransform(engine::Ref<engine::Transform> targetTransform) {
  target = targetTransform;
}

void UIScreenFromWorldTarget::onFirstFrame() {
  cam = engine::Ref<engine::Camera>(engine::Camera::main(world()));
  // Replaces a rect or canvas supplied by scene data.
  rect = engine::Ref<engine::RectTransform>(object().getComponent<engine::RectTransform>());
  canvas = engine::Ref<engine::Canvas>(object().getComponentInParent<engine::Canvas>(true));
}

engine::Vec2 UIScreenFromWorldTarget::placement() const {
  const engine::Vec3 screen = cam->worldToScreenPoint(target->position() + worldOffset);
  const float scale = canvas->scaleFactor();
  // Moves the origin from the screen's corner to its centre, then divides by the scale to turn
  // pixels into canvas units. On a 1080-pixel-wide screen at scale 2, x = 810 gives (810 - 540) /
  // 2 = 135, before screenOffset.x is added unscaled.
  return {(screen.x - static_cast<float>(cam->pixelWidth()) * 0.5f) / scale + screenOffset.x,
          (screen.y - static_cast<float>(cam->pixelHeight()) * 0.5f) / scale + screenOffset.y};
}

void UIScreenFromWorldTarget::onLateFrame() {
  if (!target || !canvas || !rect) return;
  rect->setAnchoredPosition(placement());
}

void UIScreenFromWorldTarget::describe(engine::TypeBuilder<UIScreenFromWorldTarget>& t) {
  t.field("target", &UIScreenFromWorldTarget::target)
      .field("worldOffset", &UIScreenFromWorldTarget::worldOffset)
      .field("screenOffset", &UIScreenFromWorldTarget::screenOffset)
      .field("rect", &UIScreenFromWorldTarget::rect)
      .field("canvas", &UIScreenFromWorldTarget::canvas)
      .field("img", &UIScreenFromWorldTarget::img)
      .method("SetTargetObject", &UIScreenFromWorldTarget::SetTargetObject)
      .method("SetTargetTransform", &UIScreenFromWorldTarget::SetTargetTransform);
}

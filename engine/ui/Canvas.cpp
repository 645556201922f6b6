/*
 * Fits a root canvas to the screen or to its camera's picture. updateLayout first sizes the
 * rectangle in canvas units, then writes the world pose and scale that make it cover the display.
 * Render mode, camera and scale factor are read from the topmost canvas, so a nested one gives the
 * same answers and skips the layout. UiService knows the canvas from onEnable until onDisable.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace engine {

namespace {
// A NaN fails the comparison and infinity fails isfinite, so callers fall back for both.
bool positive(float v) { return v > 0.0f && std::isfinite(v); }
}  // namespace

bool Canvas::isRootCanvas() const {
  const Transform* parent = transform().parent();
  return parent == nullptr || parent->object().getComponentInParent<Canvas>(true) == nullptr;
}

template <class Self>
Self& Canvas::rootOf(Self& self) {
  // The walk goes on past the first canvas found, so the last hit is the topmost.
  Self* top = &self;
  for (const Transform* t = self.transform().parent(); t != nullptr; t = t->parent())
    if (Canvas* c = t->object().getComponent<Canvas>()) top = c;
  return *top;
}

const Canvas& Canvas::root() const { return rootOf(*this); }
Canvas* Canvas::rootCanvas() { return &rootOf(*this); }

RectTransform& Canvas::rectTransform() { return RectTransform::on(object()); }

Camera* Canvas::eventCamera() const {
  const Canvas& r = root();
  if (r.renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
  return r.worldCamera.get();
}

Vec2 Canvas::displaySize() const {
  if (const Camera* camera = eventCamera())
    return {static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight())};
  return world().input().screenSize();
}

float Canvas::scaleFactor() const {
  const Canvas& r = root();
  if (r.scaleMode == ScaleMode::Constant) return positive(r.constantScaleFactor) ? r.constantScaleFactor : 1.0f;
  const Vec2 display = r.displaySize();
  if (!positive(r.referenceHeight) || !positive(display.y)) return 1.0f;
  return display.y / r.referenceHeight;
}

Vec2 Canvas::unitSize() const {
  const Vec2 display = displaySize();
  // Set directly, the height is exactly referenceHeight: 1920 × 1080 pixels give 1443.56 × 812
  // units.
  if (scaleMode == ScaleMode::MatchScreenHeight && positive(referenceHeight) && positive(display.y))
    return {display.x * referenceHeight / display.y, referenceHeight};
  return display / scaleFactor();
}

void Canvas::updateLayout() {
  if (!isRootCanvas()) return;
  const Vec2 size = unitSize();
  // Comes before the pose, since drive puts back anchored positions and so can write this
  // Transform's local position.
  rectTransform().drive(size);

  Transform& t = transform();
  float scale = scaleFactor();
  Vec3 position{displaySize() * 0.5f, 0.0f};
  Quat rotation = identityRotation();
  if (const Camera* camera = eventCamera()) {
    const Transform& view = camera->transform();
    rotation = view.rotation();
    position = view.position() + view.forward() * planeDistance;
    const float viewHeight = camera->viewSizeAtDistance(planeDistance).y;
    // World units per canvas unit: a view 203 high at the plane over 812 units gives 0.25.
    scale = positive(viewHeight) && positive(size.y) ? viewHeight / size.y : 1.0f;
  }
  if (t.position() != position) t.setPosition(position);
  if (t.rotation() != rotation) t.setRotation(rotation);
  Vec3 local{scale};
  if (const Transform* parent = t.parent()) {
    const Vec3 above = parent->lossyScale();
    // The local scale is the wanted world scale over the parent's, 3 over 2 giving 1.5; a nearly
    // flat parent axis is not divided by.
    for (int i = 0; i < 3; ++i) local[i] = std::fabs(above[i]) > 1e-12f ? scale / above[i] : scale;
  }
  if (t.localScale() != local) t.setLocalScale(local);
}

void Canvas::onCreate() { RectTransform::on(object()); }

void Canvas::onEnable() {
  world().service<UiService>().addCanvas(*this);
  updateLayout();
}

void Canvas::CancelPress() { world().service<UiService>().cancelPress(); }

void Canvas::onDisable() { world().service<UiService>().removeCanvas(*this); }

}  // namespace engine

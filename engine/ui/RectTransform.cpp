#include "engine/ui/RectTransform.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

void collectAnchoredPositions(RectTransform& rect, std::vector<std::pair<RectTransform*, Vec2>>& out) {
  out.emplace_back(&rect, rect.anchoredPosition());
  // Only rectangles below rectangles depend on this one's layout: an object without a
  // rectangle is a frame of size zero to its own children.
  for (Transform* child : rect.transform().children())
    if (auto* r = child->object().getComponent<RectTransform>()) collectAnchoredPositions(*r, out);
}

// A world point and direction into a transform's local space, level by level as
// Transform::inverseTransformPoint does (a zero scale flattens its axis).
void intoLocalSpace(const Transform& t, Vec3& point, Vec3& direction) {
  if (const Transform* parent = t.parent()) intoLocalSpace(*parent, point, direction);
  const Quat undo = glm::inverse(t.localRotation());
  point = undo * (point - t.localPosition());
  direction = undo * direction;
  const Vec3& s = t.localScale();
  for (int i = 0; i < 3; ++i) {
    point[i] = s[i] != 0.0f ? point[i] / s[i] : 0.0f;
    direction[i] = s[i] != 0.0f ? direction[i] / s[i] : 0.0f;
  }
}

}  // namespace

RectTransform& RectTransform::on(SceneObject& object) {
  if (auto* r = object.getComponent<RectTransform>()) return *r;
  return object.addComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform().parent();
  if (parent == nullptr) return nullptr;
  SceneObject& above = parent->object();
  if (auto* r = above.getComponent<RectTransform>()) return r;
  // Interface components add their rectangle when they are created, which can come after
  // children were laid out (objects built before the scene starts): the rectangle is made
  // as soon as a child asks, so the children's layout is measured against it from the start.
  if (above.getComponent<Canvas>() != nullptr || above.getComponent<Image>() != nullptr ||
      above.getComponent<Button>() != nullptr || above.getComponent<Text>() != nullptr)
    return &on(above);
  return nullptr;
}

Canvas* RectTransform::canvas() const { return object().getComponentInParent<Canvas>(true); }

Canvas* RectTransform::rootCanvas() const {
  Canvas* c = canvas();
  return c != nullptr ? c->rootCanvas() : nullptr;
}

Rect RectTransform::rect() const {
  const RectTransform* parent = parentRect();
  const Vec2 parentSize = parent != nullptr ? parent->rect().size() : Vec2(0.0f);
  const Vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vec2 RectTransform::anchorReference() const {
  const RectTransform* parent = parentRect();
  if (parent == nullptr) return Vec2(0.0f);
  const Rect frame = parent->rect();
  return frame.min() + frame.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Vec2 RectTransform::anchoredPosition() const {
  const Vec3& local = transform().localPosition();
  return Vec2(local.x, local.y) - anchorReference();
}

void RectTransform::setAnchoredPosition(Vec2 position) {
  const Vec2 at = anchorReference() + position;
  transform().setLocalPosition({at.x, at.y, transform().localPosition().z});
}

template <class F>
void RectTransform::keepingAnchoredPositions(F&& change) {
  std::vector<std::pair<RectTransform*, Vec2>> kept;
  collectAnchoredPositions(*this, kept);
  change();
  // Parents come before their children, though each placement only needs the sizes, which
  // follow from the fields alone.
  for (auto& [rect, position] : kept) rect->setAnchoredPosition(position);
}

void RectTransform::setAnchorMin(Vec2 anchor) {
  keepingAnchoredPositions([&] { anchorMin_ = anchor; });
}

void RectTransform::setAnchorMax(Vec2 anchor) {
  keepingAnchoredPositions([&] { anchorMax_ = anchor; });
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
  keepingAnchoredPositions([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::setPivot(Vec2 pivot) {
  keepingAnchoredPositions([&] { pivot_ = pivot; });
}

void RectTransform::setSizeDelta(Vec2 sizeDelta) {
  keepingAnchoredPositions([&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::setSize(Vec2 size) {
  const RectTransform* parent = parentRect();
  const Vec2 parentSize = parent != nullptr ? parent->rect().size() : Vec2(0.0f);
  setSizeDelta(size - parentSize * (anchorMax_ - anchorMin_));
}

void RectTransform::drive(Vec2 size) {
  if (anchorMin_ == Vec2(0.0f) && anchorMax_ == Vec2(0.0f) && pivot_ == Vec2(0.5f) && sizeDelta_ == size) return;
  keepingAnchoredPositions([&] {
    anchorMin_ = Vec2(0.0f);
    anchorMax_ = Vec2(0.0f);
    pivot_ = Vec2(0.5f);
    sizeDelta_ = size;
  });
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
  const Rect r = rect();
  const Transform& t = transform();
  return {t.transformPoint({r.xMin(), r.yMin(), 0.0f}), t.transformPoint({r.xMin(), r.yMax(), 0.0f}),
          t.transformPoint({r.xMax(), r.yMax(), 0.0f}), t.transformPoint({r.xMax(), r.yMin(), 0.0f})};
}

std::optional<Vec2> RectTransform::screenPointToLocalPoint(Vec2 screen, const Camera* camera) const {
  if (Canvas* root = rootCanvas()) root->updateLayout();
  return toLocal(screen, camera);
}

bool RectTransform::contains(Vec2 screen, const Camera* camera) const {
  const std::optional<Vec2> local = toLocal(screen, camera);
  return local.has_value() && rect().contains(*local);
}

std::optional<Vec2> RectTransform::toLocal(Vec2 screen, const Camera* camera) const {
  Vec3 origin{screen.x, screen.y, 0.0f};
  Vec3 direction = axis::forward;
  if (camera != nullptr) {
    const ViewRay ray = camera->screenPointToRay(screen);
    origin = ray.origin;
    direction = ray.direction;
  }
  // Into the element's space, where its plane is z = 0; the ray's parameter means the same
  // in every space, so "behind the camera" is tested there too.
  intoLocalSpace(transform(), origin, direction);
  if (!(std::fabs(direction.z) > 1e-6f * glm::length(direction))) return std::nullopt;
  const float along = -origin.z / direction.z;
  // Without a camera the view is a line through the screen, not a ray from an eye.
  if (camera != nullptr && along < 0.0f) return std::nullopt;
  const Vec3 local = origin + direction * along;
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return std::nullopt;
  return Vec2(local.x, local.y);
}

std::optional<Vec2> RectTransform::screenPointToLocalPoint(Vec2 screen) const {
  Canvas* root = rootCanvas();
  return screenPointToLocalPoint(screen, root != nullptr ? root->eventCamera() : nullptr);
}

bool RectTransform::containsScreenPoint(Vec2 screen, const Camera* camera) const {
  const std::optional<Vec2> local = screenPointToLocalPoint(screen, camera);
  return local.has_value() && rect().contains(*local);
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
  const std::optional<Vec2> local = screenPointToLocalPoint(screen);
  return local.has_value() && rect().contains(*local);
}

}  // namespace engine

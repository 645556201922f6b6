/*
 * Computes world poses from local ones by climbing the parent chain on each call, and keeps the
 * hierarchy links. No world value is stored, so a moved parent needs no pose update below it, but
 * a world read costs one step per ancestor. World setters convert into the parent's space and
 * write through assign, which tells watchers when the bytes changed. setParent updates the links
 * and the world's root list before watchers and active state follow.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Rotation.h"

namespace engine {

Vec3 Transform::localEulerAngles() const { return rotation::toEuler(localRotation_); }
void Transform::setLocalEulerAngles(const Vec3& degrees) { assign(localRotation_, rotation::fromEuler(degrees)); }

void Transform::unwatch(const TransformWatcher& watcher, std::int32_t key) {
  for (std::size_t i = 0; i < watchers_.size(); ++i)
    if (watchers_[i].watcher == &watcher && watchers_[i].key == key) {
      // Fills the gap with the last entry, so watcher order is not kept; one call removes one
      // matching registration.
      watchers_[i] = watchers_.back();
      watchers_.pop_back();
      refreshWatched();
      return;
    }
}

void Transform::noteOwnChange(std::uint8_t change) {
  for (const Watch& w : watchers_) w.watcher->transformChanged(w.key, change);
}

void Transform::noteChange(std::uint8_t change) {
  noteOwnChange(change);
  // A change here alters the world pose of everything below, so the whole subtree's watchers hear
  // of it.
  for (Transform* child : children_) child->noteChange(change);
}

Mat4 Transform::localToWorldMatrix() const {
  Mat4 m = glm::mat4_cast(localRotation_);
  // Scaling the columns gives rotation times scale, so a point is scaled, then rotated, then
  // moved, as in transformPoint.
  m[0] *= localScale_.x;
  m[1] *= localScale_.y;
  m[2] *= localScale_.z;
  m[3] = Vec4(localPosition_, 1.0f);
  return parent_ != nullptr ? parent_->localToWorldMatrix() * m : m;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }


Quat Transform::rotation() const {
  Quat q = localRotation_;
  // The parent goes on the left, because the innermost rotation applies first.
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) q = t->localRotation_ * q;
  return q;
}

void Transform::setRotation(const Quat& q) {
  assign(localRotation_, glm::normalize(parent_ != nullptr ? glm::inverse(parent_->rotation()) * q : q));
}

Vec3 Transform::eulerAngles() const { return rotation::toEuler(rotation()); }
void Transform::setEulerAngles(const Vec3& degrees) { setRotation(rotation::fromEuler(degrees)); }

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) s *= t->localScale_;
  return s;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
  Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
  return parent_ != nullptr ? parent_->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  // Undoes the outermost ancestor first, then the steps of transformPoint in reverse. With an
  // unrotated root parent at x = 10 and scale 2, world x = 14 gives (14 - 10) / 2 = 2 in the
  // parent's space.
  const Vec3 inParent = parent_ != nullptr ? parent_->inverseTransformPoint(world) : world;
  const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  // A zero scale flattens the axis; map it to 0 rather than to infinity.
  auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y), safeDiv(unrotated.z, localScale_.z)};
}

Vec3 Transform::transformVector(const Vec3& local) const {
  Vec3 v = localRotation_ * (localScale_ * local);
  return parent_ != nullptr ? parent_->transformVector(v) : v;
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& up) {
  const Vec3 direction = worldPoint - position();
  if (glm::length(direction) < 1e-6f) return;  // looking at itself: keep the rotation
  setRotation(rotation::lookAt(direction, up));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
  const Quat delta = rotation::fromEuler(eulerDegrees);
  // Delta on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) assign(localRotation_, glm::normalize(localRotation_ * delta));
  else setRotation(delta * rotation());
}

void Transform::rotate(const Vec3& axisDirection, float degrees, Space space) {
  if (glm::length(axisDirection) < 1e-9f) return;
  const Quat delta = rotation::angleAxis(degrees, axisDirection);
  if (space == Space::Self) assign(localRotation_, glm::normalize(localRotation_ * delta));
  else setRotation(delta * rotation());
}

void Transform::translate(const Vec3& offset, Space space) {
  // transformDirection leaves out scale, so a Self offset of length 1 is one world unit long.
  setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

void Transform::setParent(Transform* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  // isChildOf starts at the transform itself, so this also refuses newParent == this.
  if (newParent != nullptr && newParent->isChildOf(*this)) {
    Log::error("cannot make an object a child of itself or of its own descendant", this);
    return;
  }
  if (newParent != nullptr && newParent->object().isTemplate() != object().isTemplate()) {
    Log::error("cannot mix template objects and scene objects in one hierarchy", this);
    return;
  }
  // Read while the old parent is still linked, as all three are computed through parent_.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();

  World& w = world();
  w.noteHierarchyChange();
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->refreshWatched();
  } else {
    w.removeRoot(object());
  }
  parent_ = newParent;
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
    parent_->watched_ = true;
  }
  else w.addRoot(object());

  if (keepWorldPose) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    const Vec3 parentScale = parent_ != nullptr ? parent_->lossyScale() : Vec3(1.0f);
    // World scale 6 under parent scale 2 gives local 3; a zero parent scale cannot be divided out,
    // so the world value is kept as the local one.
    auto safeDiv = [](float v, float s) { return s != 0.0f ? v / s : v; };
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
  }
  // Sent even when the world pose was kept, and covers localScale_, which was written without
  // assign.
  noteChange(transform_change::kMoved | transform_change::kReparented);
  // Comes last, because component callbacks may run here and change the hierarchy again.
  object().refreshActive();
}

std::size_t Transform::siblingIndex() const {
  if (parent_ == nullptr) return world().rootIndex(object());
  const auto& siblings = parent_->children_;
  return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::setSiblingIndex(std::size_t index) {
  if (parent_ == nullptr) return;
  world().noteHierarchyChange();
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // The index counts the list without this child: moving A in [A, B, C] to 2 gives [B, C, A], and
  // larger values mean the end.
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

}  // namespace engine

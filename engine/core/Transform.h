#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the scene
// hierarchy: a parent and ordered children.
//
//   t.setPosition({0, 0, 5});                 // world space
//   t.setLocalEulerAngles({0, 90, 0});        // degrees, applied z, x, y
//   t.lookAt(target);                         // +z toward the point, world up
//   t.setParent(&bed, /*keepWorldPose=*/true);
//   Vec3 p = t.transformPoint({0, 1, 0});     // local point to world
//
// Every change of a local pose (and of the parent) is told to the watchers of this
// transform and of every transform below it (TransformWatcher.h): the physics keeps its
// shapes that way, so that what does not move costs it nothing. A write of the value a
// field already has is no change.
#include <cstring>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TransformWatcher.h"
#include "engine/math/Types.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
  ENGINE_COMPONENT(Transform, Component)

public:
  Transform() = default;

  static void describe(TypeBuilder<Transform>& t) {
    t.field("localPosition", &Transform::localPosition_)
        .field("localRotation", &Transform::localRotation_)
        .field("localScale", &Transform::localScale_);
  }

  // Local pose, relative to the parent.
  const Vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& p) { assign(localPosition_, p); }
  const Quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q) { assign(localRotation_, glm::normalize(q)); }
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s) { assign(localScale_, s); }
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(const Vec3& degrees);

  // World pose.
  Vec3 position() const { return parent_ == nullptr ? localPosition_ : parent_->transformPoint(localPosition_); }
  void setPosition(const Vec3& p) {
    if (parent_ == nullptr) assign(localPosition_, p);
    else assign(localPosition_, parent_->inverseTransformPoint(p));
  }
  Quat rotation() const;
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const;
  void setEulerAngles(const Vec3& degrees);
  // The world scale as the product of the scales up the chain (exact without rotations
  // between them, an approximation with them).
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * axis::forward; }
  Vec3 right() const { return rotation() * axis::right; }
  Vec3 up() const { return rotation() * axis::up; }

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  // Directions are rotated only; vectors are rotated and scaled.
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }
  Vec3 transformVector(const Vec3& local) const;

  // Turns +z toward a world point (or a transform's position), keeping +y near `up`.
  void lookAt(const Vec3& worldPoint, const Vec3& up = axis::up);
  void lookAt(const Transform& target, const Vec3& up = axis::up) { lookAt(target.position(), up); }
  // Turns by Euler angles (degrees), about the object's own axes or the world's.
  void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void rotate(const Vec3& axisDirection, float degrees, Space space = Space::Self);
  void translate(const Vec3& offset, Space space = Space::Self);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  Transform& root();
  // Re-parents; with keepWorldPose the world position, rotation and scale stay as they were.
  // A null parent puts the object at the top of the scene. Making an object a child of
  // itself or of its own descendant is refused with an error line.
  void setParent(Transform* newParent, bool keepWorldPose = true);
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Transform* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  std::size_t siblingIndex() const;
  void setSiblingIndex(std::size_t index);
  bool isChildOf(const Transform& ancestor) const;

  // Watchers of this transform; `key` is given back with every change. A watcher stops
  // watching before it goes.
  void watch(TransformWatcher& watcher, std::int32_t key) {
    watchers_.push_back({&watcher, key});
    watched_ = true;
  }
  void unwatch(const TransformWatcher& watcher, std::int32_t key);
  // Tells this object's watchers only (its layer changed, say).
  void noteOwnChange(std::uint8_t change);

  // Asks the memory for what a read or write of the pose touches (the parent link and the
  // local pose, which lie past the component's header, often in lines of their own), for
  // loops that reach many transforms that lie wherever they were made.
  void prefetchPose() const {
    __builtin_prefetch(&parent_);
    __builtin_prefetch(&localScale_);
  }

private:
  friend class World;
  friend class ClonerImpl;

  // What a write of the pose reads, side by side.
  Transform* parent_ = nullptr;
  // Whether anything may have to hear of a change: watchers or children. Set whenever one
  // is added, worked out again when one goes; true when unsure, which only costs a look.
  bool watched_ = false;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = identityRotation();
  Vec3 localScale_{1.0f};
  std::vector<Transform*> children_;
  struct Watch {
    TransformWatcher* watcher;
    std::int32_t key;
  };
  std::vector<Watch> watchers_;

  // Nothing to tell costs one test: the usual case for an object that only moves.
  bool watched() const { return watched_; }
  void refreshWatched() { watched_ = !watchers_.empty() || !children_.empty(); }
  template <class V>
  void assign(V& field, const V& value) {
    if (!watched()) {
      field = value;
      return;
    }
    const bool same = std::memcmp(static_cast<const void*>(&field), static_cast<const void*>(&value), sizeof(V)) == 0;
    field = value;
    if (!same) noteChange(transform_change::kMoved);
  }
  void noteChange(std::uint8_t change);
};

}  // namespace engine

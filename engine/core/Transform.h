#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the scene
// hierarchy: a parent and ordered children.
//
//   t.setPosition({0, 0, 5});                 // world space
//   t.setLocalEulerAngles({0, 90, 0});        // degrees, applied z, x, y
//   t.lookAt(target);                         // +z toward the point, world up
//   t.setParent(&bed, /*keepWorldPose=*/true);
//   Vec3 p = t.transformPoint({0, 1, 0});     // local point to world
#include <vector>

#include "engine/core/Component.h"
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
  void setLocalPosition(const Vec3& p) { localPosition_ = p; }
  const Quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s) { localScale_ = s; }
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(const Vec3& degrees);

  // World pose.
  Vec3 position() const;
  void setPosition(const Vec3& p);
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

private:
  friend class World;
  friend class Cloner;
  friend class ClonerImpl;

  Vec3 localPosition_{0.0f};
  Quat localRotation_ = identityRotation();
  Vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine

#include "engine/core/SceneObjectTemplates.h"

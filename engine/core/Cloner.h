#pragma once
// Copies object hierarchies for World::instantiate: objects, components and every listed
// field, then points references that led into the original hierarchy at their copies.
#include "engine/math/Types.h"

namespace engine {

class World;
class SceneObject;
class Transform;

class Cloner {
public:
  static SceneObject& clone(World& world, const SceneObject& original, Transform* parent, const Vec3* position,
                            const Quat* rotation);
};

}  // namespace engine

#pragma once
// Until levels carry their own meshes, the desktop game gives every level object a look
// from its collider: a box or capsule mesh of the collider's size and place, and a flat
// colour by what the object is (floor, wall, ghost, buster, bed). Objects that already
// have a MeshRenderer, and trigger volumes other than the bed, are left alone.
//
//   LevelAppearance looks;
//   looks.dress(world);   // before each frame: objects made since get theirs
#include <map>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
class Collider;
class World;
}  // namespace engine

class LevelAppearance {
public:
  enum class Kind { Floor, Wall, Ghost, Buster, Bed, Other, None };

  LevelAppearance();

  void dress(engine::World& world);
  // What an object with this collider shows as (None: nothing).
  static Kind kindOf(const engine::SceneObject& object, const engine::Collider& collider);
  static engine::Color colorOf(Kind kind);

private:
  void dressBranch(engine::Transform& node);
  engine::Mesh* meshFor(const engine::Collider& collider);

  std::map<Kind, std::unique_ptr<engine::Material>> materials_;
  std::map<std::string, std::unique_ptr<engine::Mesh>> meshes_;  // by shape and size
};

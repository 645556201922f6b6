/*
 * Walks the object trees of a world and gives objects with a collider but no renderer a mesh and a
 * flat material. The kind of object picks the material, and the collider's shape picks the mesh.
 * Both come from maps owned here, so equal colliders share one mesh and objects of a kind share
 * one material. The components get raw pointers into those maps, so this object must outlive their
 * use.
 */
#include "desktop/LevelAppearance.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "level/PhysicsLayers.h"

using engine::Color;
using engine::Vec3;

namespace {

// Turns a mesh made along y to lie along the collider's axis (0 x, 2 z) and moves it to
// the collider's centre. Rotations keep the winding, so faces stay outward.
void place(engine::Mesh& mesh, int axis, const Vec3& center) {
  // Quarter turns that send the mesh's y axis to the collider's: (0, 1, 0) becomes (1, 0, 0) for
  // axis 0 and (0, 0, 1) for axis 2. Axis 1 needs no turn.
  auto turn = [axis](Vec3 p) {
    if (axis == 0) return Vec3{p.y, -p.x, p.z};
    if (axis == 2) return Vec3{p.x, -p.z, p.y};
    return p;
  };
  std::vector<Vec3> positions = mesh.positions();
  std::vector<Vec3> normals = mesh.normals();
  for (Vec3& p : positions) p = turn(p) + center;
  // Normals are directions, so they turn with the mesh but are not moved by the centre.
  for (Vec3& n : normals) n = turn(n);
  mesh.setPositions(std::move(positions));
  mesh.setNormals(std::move(normals));
}

// The centre is part of the key because place() bakes it into the vertices: two boxes of equal
// size but different centres need separate meshes. Values are rounded to four decimals, so smaller
// differences can share a mesh.
std::string key(const char* shape, const Vec3& a, const Vec3& b) {
  char text[160];
  std::snprintf(text, sizeof text, "%s %.4f %.4f %.4f | %.4f %.4f %.4f", shape, static_cast<double>(a.x),
                static_cast<double>(a.y), static_cast<double>(a.z), static_cast<double>(b.x),
                static_cast<double>(b.y), static_cast<double>(b.z));
  return text;
}

}  // namespace

LevelAppearance::LevelAppearance() {
  // None has no material; dressBranch drops that kind before it looks one up, as at() would throw
  // for it.
  for (Kind k : {Kind::Floor, Kind::Wall, Kind::Ghost, Kind::Buster, Kind::Bed, Kind::Other}) {
    auto m = std::make_unique<engine::Material>();
    m->setName("Appearance");
    m->setColor(colorOf(k));
    materials_.emplace(k, std::move(m));
  }
}

Color LevelAppearance::colorOf(Kind kind) {
  switch (kind) {
    case Kind::Floor: return {0.86f, 0.84f, 0.78f, 1.0f};
    case Kind::Wall: return {0.42f, 0.5f, 0.64f, 1.0f};
    case Kind::Ghost: return {0.72f, 0.96f, 1.0f, 1.0f};
    case Kind::Buster: return {1.0f, 0.55f, 0.12f, 1.0f};
    case Kind::Bed: return {0.56f, 0.3f, 0.78f, 1.0f};
    case Kind::Other: return {0.6f, 0.6f, 0.6f, 1.0f};
    case Kind::None: break;
  }
  return Color::clear();
}

// The order decides when several tests match: an object named Floor on the obstacle layer is a
// floor, not a wall. The trigger test comes last, so a bed that is a trigger still shows while an
// unrecognised trigger gets nothing.
LevelAppearance::Kind LevelAppearance::kindOf(const engine::SceneObject& object, const engine::Collider& collider) {
  if (object.name() == "Floor") return Kind::Floor;
  if (object.name() == "Bed") return Kind::Bed;
  if (object.tag() == "Player" || object.layer() == layers::kGhost) return Kind::Ghost;
  if (object.layer() == layers::kBuster) return Kind::Buster;
  if (object.layer() == layers::kObstacle) return Kind::Wall;
  return collider.isTrigger ? Kind::None : Kind::Other;
}

// Builds a mesh only when its key is new, and otherwise returns the stored one. Returns null for a
// collider that is not a box, capsule or sphere, which leaves the object undressed.
engine::Mesh* LevelAppearance::meshFor(const engine::Collider& collider) {
  std::string k;
  std::unique_ptr<engine::Mesh> made;
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
    k = key("box", box->size, box->center);
    if (meshes_.count(k) == 0) {
      made = engine::PrimitiveMeshes::box(box->size);
      place(*made, 1, box->center);
    }
  } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
    // The axis goes into the key as a number, since capsules of the same radius and height lying
    // along different axes have different vertices.
    k = key("capsule", Vec3{capsule->radius, capsule->height, static_cast<float>(capsule->axis)}, capsule->center);
    if (meshes_.count(k) == 0) {
      made = engine::PrimitiveMeshes::capsule(capsule->radius, capsule->height);
      place(*made, capsule->axis, capsule->center);
    }
  } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
    k = key("sphere", Vec3{sphere->radius}, sphere->center);
    if (meshes_.count(k) == 0) {
      made = engine::PrimitiveMeshes::sphere(sphere->radius);
      place(*made, 1, sphere->center);
    }
  } else {
    return nullptr;
  }
  if (made) meshes_.emplace(k, std::move(made));
  return meshes_.at(k).get();
}

void LevelAppearance::dress(engine::World& world) {
  // A copy: adding components never adds roots, but stay safe against it.
  const std::vector<engine::SceneObject*> roots = world.rootObjects();
  for (engine::SceneObject* root : roots)
    if (!root->isTemplate() && root->isLive()) dressBranch(root->transform());
}

void LevelAppearance::dressBranch(engine::Transform& node) {
  engine::SceneObject& object = node.object();
  // The renderer added below makes this test fail on later calls, so dressing every frame touches
  // only new objects. It also means a collider resized after dressing keeps its first mesh.
  if (object.getComponent<engine::MeshRenderer>() == nullptr) {
    if (const auto* collider = object.getComponent<engine::Collider>()) {
      const Kind kind = kindOf(object, *collider);
      if (kind != Kind::None) {
        if (engine::Mesh* mesh = meshFor(*collider)) {
          object.addComponent<engine::MeshFilter>().setMesh(mesh);
          object.addComponent<engine::MeshRenderer>().setSharedMaterial(materials_.at(kind).get());
        }
      }
    }
  }
  // Children are visited even when this object was skipped, so a parent without a collider does
  // not hide the ones below it.
  for (engine::Transform* child : node.children()) dressBranch(*child);
}

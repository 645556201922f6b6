/*
 * Walks the world's active roots before a frame, sorts objects by their components and collider,
 * and gives those without looks a look component, or a mesh with a material from the shared kit.
 * dress() takes over a changed theme first, then colours the camera, then walks the tree, so a new
 * palette reaches all of them in one pass. A palette change raises a flag that makes the walk redo
 * looks already made. Meshes and the floor texture are made once, handed to kit_ to keep, and
 * found again through plain pointers.
 */
#include "looks/LevelAppearance.h"

#include <cmath>
#include <cstdio>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "gameplay/BedManager.h"
#include "gameplay/EnemyFieldofView.h"
#include "gameplay/GhostBuster.h"
#include "gameplay/GhostDisplacement.h"
#include "engine/log/Log.h"
#include "level/DecorationTemplate.h"
#include "level/LevelDecoration.h"
#include "level/PhysicsLayers.h"
#include "looks/BedLook.h"
#include "looks/BusterLook.h"
#include "looks/DecorationLook.h"
#include "looks/DecorationMeshes.h"
#include "looks/GhostLook.h"
#include "looks/PixelPainter.h"
#include "looks/ReaperLook.h"
#include "looks/VisionFan.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Turns a mesh made along y to lie along the collider's axis (0 x, 2 z) and moves it to
// the collider's centre. Rotations keep the winding, so faces stay outward.
void place(engine::Mesh& mesh, int axis, const Vec3& center) {
  // The mesh's up direction (0, 1, 0) becomes (1, 0, 0) for axis 0 and (0, 0, 1) for axis 2. The
  // negated component makes each a rotation; without it the mesh would be mirrored and its faces
  // turned inside out.
  auto turn = [axis](Vec3 p) {
    if (axis == 0) return Vec3{p.y, -p.x, p.z};
    if (axis == 2) return Vec3{p.x, -p.z, p.y};
    return p;
  };
  std::vector<Vec3> positions = mesh.positions();
  std::vector<Vec3> normals = mesh.normals();
  for (Vec3& p : positions) p = turn(p) + center;
  // Normals are directions, so they turn with the mesh but must not take the centre's offset.
  for (Vec3& n : normals) n = turn(n);
  mesh.setPositions(std::move(positions));
  mesh.setNormals(std::move(normals));
}

// Texture coordinates from the position, one unit of world per `tile`, on the plane the
// face looks along: tiles keep their size whatever the box's size.
void projectUvs(engine::Mesh& mesh, float tile) {
  // Call this after place(), since it reads the final positions and normals. With a tile of 2, a
  // top-face vertex at x = 3, z = -1 gets (1.5, -0.5), so the texture has to repeat.
  std::vector<Vec2> uvs;
  uvs.reserve(mesh.vertexCount());
  for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
    const Vec3 p = mesh.positions()[i] / tile;
    const Vec3 n = glm::abs(mesh.normals()[i]);
    if (n.y >= n.x && n.y >= n.z) uvs.push_back({p.x, p.z});
    else if (n.x >= n.z) uvs.push_back({p.z, p.y});
    else uvs.push_back({p.x, p.y});
  }
  mesh.setUvs(std::move(uvs));
}

// Names a mesh in meshes_ by shape, dimensions and centre. Four decimals decide identity:
// colliders that print alike share one mesh. The shape word keeps apart meshes of equal numbers
// but different content, such as "floor" with its projected coordinates and "box" without.
std::string key(const char* shape, const Vec3& a, const Vec3& b) {
  char text[160];
  std::snprintf(text, sizeof text, "%s %.4f %.4f %.4f | %.4f %.4f %.4f", shape, static_cast<double>(a.x),
                static_cast<double>(a.y), static_cast<double>(a.z), static_cast<double>(b.x),
                static_cast<double>(b.y), static_cast<double>(b.z));
  return text;
}

// The reaper is known by its controller's name alone, so renaming that controller would leave it
// without its look. An animator with no controller yet does not match.
bool isReaper(const engine::SceneObject& object) {
  const auto* anim = object.getComponent<engine::Animator>();
  return anim != nullptr && anim->controller() != nullptr && anim->controller()->name() == "ReaperController";
}

}  // namespace

LevelAppearance::LevelAppearance(LevelPalette palette) : kit_(std::move(palette)) {}

// The first match wins, so the order matters: the game's components come before the collider
// tests, or a character's collider would make it Other. Floor and Wall are tested before
// isTrigger, so they keep their kind even as triggers, while any other trigger stays undressed.
LevelAppearance::Kind LevelAppearance::kindOf(const engine::SceneObject& object) {
  if (object.getComponent<GhostDisplacement>() != nullptr) return Kind::Ghost;
  if (object.getComponent<GhostBuster>() != nullptr) return Kind::Buster;
  if (object.getComponent<BedManager>() != nullptr) return Kind::Bed;
  if (isReaper(object)) return Kind::Reaper;
  if (object.getComponent<LevelDecoration>() != nullptr) return Kind::Decoration;
  const auto* collider = object.getComponent<engine::Collider>();
  if (collider == nullptr) return Kind::None;
  if (object.name() == "Floor") return Kind::Floor;
  if (object.layer() == layers::kObstacle) return Kind::Wall;
  return collider->isTrigger ? Kind::None : Kind::Other;
}

// A MeshRenderer alone counts as dressed: floors, walls and plain colliders carry no look
// component, and an object that brings its own renderer is left as it is.
bool LevelAppearance::isDressed(const engine::SceneObject& object) {
  return object.getComponent<GhostLook>() != nullptr || object.getComponent<BusterLook>() != nullptr ||
         object.getComponent<BedLook>() != nullptr || object.getComponent<ReaperLook>() != nullptr ||
         object.getComponent<DecorationLook>() != nullptr ||
         object.getComponent<engine::MeshRenderer>() != nullptr;
}

// Starts from a fresh default palette, so colours of an earlier theme do not linger where this one
// has none.
void LevelAppearance::applyTheme(const ThemeData& theme) {
  LevelPalette palette;
  palette.applyTheme([&theme](std::string_view key) { return theme.GetColorThemeValue(key); });
  setPalette(std::move(palette));
  takeDecorations(theme);
}

std::vector<LevelAppearance::DecorationStyle> LevelAppearance::defaultDecorations() {
  return {{"tuft", "tuft", 0.5f}, {"tile", "tile", 0.5f}, {"tuft", "tuft", 0.38f}, {"sparkle", "sparkle", 0.42f}};
}

// The order of the matching entries becomes the order of styles, and so decides which variant
// shows which template.
void LevelAppearance::takeDecorations(const ThemeData& theme) {
  std::vector<DecorationStyle> styles;
  if (theme.themeRefereceValues.isAssigned())
    for (const auto& [key, value] : theme.themeRefereceValues.entries()) {
      // rfind with position 0 can match only at the start, so this is a prefix test.
      if (key.rfind("decoration", 0) != 0) continue;
      const auto* t = dynamic_cast<const DecorationTemplate*>(value.get());
      if (t == nullptr) continue;
      if (!decoration_meshes::isShape(t->shape)) {
        engine::Log::warning("the decoration template " + t->name() + " has the shape \"" + t->shape +
                                 "\", which is none of tuft, tile, sparkle; it is left out",
                             &theme);
        continue;
      }
      styles.push_back({t->shape, t->color, t->size});
    }
  decorations_ = styles.empty() ? defaultDecorations() : std::move(styles);
}

void LevelAppearance::setPalette(LevelPalette palette) {
  kit_.repaint(std::move(palette));
  // Forgetting the camera makes the next dress() treat it as new and set the background from the
  // new palette.
  camera_ = {};
  repaintPending_ = true;
}

void LevelAppearance::dress(engine::World& world) {
  if (const SharedTheme* followed = followed_.get()) {
    const ThemeData* theme = followed->get().get();
    // Themes are compared by id, so editing colours inside the current theme is not noticed here.
    // With no theme the id is the empty one and the palette stays; the same theme coming back
    // later is then applied again.
    const engine::ObjectId id = theme != nullptr ? theme->id() : engine::ObjectId{};
    if (id != appliedTheme_) {
      appliedTheme_ = id;
      if (theme != nullptr) applyTheme(*theme);
    }
  }
  // The id is remembered so the background is set once per camera; a reloaded level's camera has
  // another id and gets it too.
  if (engine::Camera* camera = engine::Camera::main(world); camera != nullptr && camera->id() != camera_) {
    camera->setBackgroundColor(kit_.palette().get("background"));
    camera_ = camera->id();
  }
  // A copy: dressing adds children, never roots, but stay safe against it.
  const std::vector<engine::SceneObject*> roots = world.rootObjects();
  // An inactive root is passed over and gets its looks in the first pass that finds it active.
  // Activity is checked for roots only, not for their children.
  for (engine::SceneObject* root : roots)
    if (!root->isTemplate() && !root->isDestroyRequested() && root->activeInHierarchy()) dressBranch(root->transform());
  repaintPending_ = false;
}

void LevelAppearance::dressBranch(engine::Transform& node) {
  engine::SceneObject& object = node.object();
  if (object.isDestroyRequested()) return;
  const Kind kind = kindOf(object);
  // Kind::None is not dressed, but the walk still goes on to its children below.
  if (!isDressed(object) && kind != Kind::None) {
    dressObject(object, kind);
    ++dressed_;
  } else if (repaintPending_) {
    if (auto* buster = object.getComponent<BusterLook>()) buster->repaint(kit_);
    if (auto* reaper = object.getComponent<ReaperLook>()) reaper->repaint(kit_);
    // The new theme may bring another shape or size as well as a colour, so the decoration is
    // chosen anew instead of just recoloured.
    if (kind == Kind::Decoration) dressDecoration(object);
  }
  // A character's children are its own parts (and the buster's marker and effects, dressed
  // with it); the bed's hold the reaper once it has come.
  if (kind == Kind::Ghost || kind == Kind::Buster || kind == Kind::Reaper) return;
  // A copy: dressing may add children.
  const std::vector<engine::Transform*> children = node.children();
  for (engine::Transform* child : children) dressBranch(*child);
}

void LevelAppearance::dressObject(engine::SceneObject& object, Kind kind) {
  switch (kind) {
    case Kind::Ghost: object.addComponent<GhostLook>().build(kit_); return;
    case Kind::Buster:
      object.addComponent<BusterLook>().build(kit_);
      // Only a buster that has the field-of-view component gets the fan on the floor.
      if (object.getComponent<EnemyFieldofView>() != nullptr) object.addComponent<VisionFan>().build(kit_);
      return;
    case Kind::Bed: object.addComponent<BedLook>().build(kit_); return;
    case Kind::Reaper: object.addComponent<ReaperLook>().build(kit_); return;
    // The dereference relies on kindOf(), which answers Floor, Wall or Other only after it has
    // found a collider. Keep that true when adding kinds or callers.
    case Kind::Floor: dressFloor(object, *object.getComponent<engine::Collider>()); return;
    case Kind::Wall: dressWall(object, *object.getComponent<engine::Collider>()); return;
    case Kind::Decoration: dressDecoration(object); return;
    case Kind::Other:
      // meshFor() gives null for a collider type it has no shape for; the object then gets neither
      // filter nor renderer.
      if (engine::Mesh* mesh = meshFor(*object.getComponent<engine::Collider>())) {
        object.addComponent<engine::MeshFilter>().setMesh(mesh);
        object.addComponent<engine::MeshRenderer>().setSharedMaterial(&kit_.lit("other"));
      }
      return;
    case Kind::None: return;
  }
}

engine::Texture& LevelAppearance::floorTiles() {
  if (floorTiles_ != nullptr) return *floorTiles_;
  // Two soft tones in a checker with a fine grout line; tinted by the floor's colour.
  constexpr int kSize = 64;
  PixelPainter p(kSize, kSize, engine::Color{0.86f, 0.84f, 0.86f, 1.0f});
  const float half = kSize * 0.5f;
  for (int i = 0; i < 4; ++i) {
    // With half = 32 the centres are 16 and 48; i % 2 picks the column and i / 2 the row. Tiles 0
    // and 3 lie on one diagonal and take the lighter tone. A half extent of 15 leaves one pixel of
    // background round each tile, two between neighbours, also across the texture's wrapped edge.
    const float cx = (i % 2 == 0 ? 0.5f : 1.5f) * half;
    const float cy = (i / 2 == 0 ? 0.5f : 1.5f) * half;
    const float tone = (i == 0 || i == 3) ? 1.0f : 0.93f;
    p.fill(shape::roundedBox({cx, cy}, {half * 0.5f - 1.0f, half * 0.5f - 1.0f}, 3.0f),
           engine::Color{tone, tone, tone * 0.99f, 1.0f});
  }
  auto texture = std::make_unique<engine::Texture>();
  texture->setName("Floor tiles");
  p.copyTo(*texture);
  // projectUvs() produces coordinates beyond 0 to 1, which need the repeat to carry the checker
  // on.
  texture->setWrapMode(engine::WrapMode::Repeat);
  floorTiles_ = &kit_.keep(std::move(texture));
  return *floorTiles_;
}

void LevelAppearance::dressFloor(engine::SceneObject& floor, const engine::Collider& collider) {
  const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider);
  // A floor that is not a box falls back to the plain collider look, with no tiles and no plinth.
  if (box == nullptr) {
    dressObject(floor, Kind::Other);
    return;
  }
  const std::string k = key("floor", box->size, box->center);
  if (meshes_.count(k) == 0) {
    auto made = engine::PrimitiveMeshes::box(box->size);
    // The centre is baked in before the projection, so the tiles follow the collider's offset. A
    // floor 10 units wide shows five checkers. The plinth added below reaches 0.25 past each side,
    // and its top lies 0.07 under the floor's top (0.12 down, 0.05 back up), so the two faces do
    // not coincide.
    place(*made, 1, box->center);
    projectUvs(*made, 2.0f);  // one checker (two tiles) per two units
    meshes_.emplace(k, &kit_.keep(std::move(made)));
  }
  floor.addComponent<engine::MeshFilter>().setMesh(meshes_.at(k));
  floor.addComponent<engine::MeshRenderer>().setSharedMaterial(&kit_.litTextured("floor", floorTiles()));
  // A darker plinth around and below the floor frames the play area.
  LookKit::addPart(floor.transform(), "FloorPlinth", kit_.mesh(engine::PrimitiveType::Box), kit_.lit("floorEdge"),
                   box->center - Vec3(0.0f, 0.12f, 0.0f), box->size + Vec3(0.5f, 0.1f, 0.5f));
}

void LevelAppearance::dressWall(engine::SceneObject& wall, const engine::Collider& collider) {
  engine::Mesh* mesh = meshFor(collider);
  if (mesh == nullptr) return;
  wall.addComponent<engine::MeshFilter>().setMesh(mesh);
  wall.addComponent<engine::MeshRenderer>().setSharedMaterial(&kit_.lit("wall"));
  // The cap is centred on the top face: a wall 2 high gets it from 0.95 to 1.05 above the centre,
  // overhanging 0.04 on each side. Capsule and sphere walls get none.
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
    // A light cap, a little wider than the wall, reads as the top from far above.
    LookKit::addPart(wall.transform(), "WallTop", kit_.mesh(engine::PrimitiveType::Box), kit_.lit("wallTop"),
                     box->center + Vec3(0.0f, box->size.y * 0.5f, 0.0f),
                     {box->size.x + 0.08f, 0.1f, box->size.z + 0.08f});
  }
}

void LevelAppearance::dressDecoration(engine::SceneObject& decoration) {
  // Serves both the first dressing and a repaint, so an existing look is reused rather than added
  // twice.
  auto* look = decoration.getComponent<DecorationLook>();
  if (look == nullptr) look = &decoration.addComponent<DecorationLook>();
  const int variant = decoration.getComponent<LevelDecoration>()->variant;
  const auto count = static_cast<int>(decorations_.size());
  // The double remainder keeps negative variants in range: with four styles, -1 gives 3 and 6
  // gives 2. The count is never zero, because takeDecorations() falls back to the defaults when it
  // finds no style.
  const DecorationStyle& style = decorations_[static_cast<std::size_t>(((variant % count) + count) % count)];
  const std::string k = "decoration " + style.shape;
  // The mesh is kept per shape alone; the size goes to show(), so tufts of 0.5 and 0.38 share one
  // mesh.
  if (meshes_.count(k) == 0) meshes_.emplace(k, &kit_.keep(decoration_meshes::make(style.shape)));
  // A sparkle glows; the others take the light like the floor they lie on.
  engine::Material& material = style.shape == "sparkle" ? kit_.unlit(style.color) : kit_.lit(style.color);
  look->show(k + " " + style.color + " " + std::to_string(style.size), *meshes_.at(k), material, style.size);
}

// Returns the shared mesh for a collider, building it only when its key is new. The centre is part
// of the vertices, so the object's own transform stays untouched and colliders with different
// centres need different meshes.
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
    // The axis belongs in the key: capsules of equal radius and height along x and along z have
    // different vertices.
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
  // made is empty when the key was already known. Ownership goes to kit_, and the map holds just
  // the pointer.
  if (made) meshes_.emplace(k, &kit_.keep(std::move(made)));
  return meshes_.at(k);
}

#pragma once
// How the game looks: every level object gets its looks, in the rendering model only
// (meshes, materials, renderers, particles), so that any renderer draws them and the
// headless tests can check them.
//
//   LevelAppearance looks;              // or LevelAppearance looks(themedPalette);
//   looks.dress(world);                 // before each frame: objects made since get theirs
//
// What each thing becomes:
//   floor       a tiled floor on a darker plinth        walls   boxes with a light top
//   ghost       GhostLook: posed by its animator, with a blob shadow
//   buster      BusterLook (posed, a beam at the shot, the shot's sparks, the hit marker's
//               rings) and VisionFan (what it sees, on the floor, cut by the walls)
//   bed         BedLook: the bed and the sleeping body
//   reaper      ReaperLook: posed by its animator, hit flashes and sparks, its death
//   decoration  DecorationLook: the theme's decoration template for its variant (a tuft, a
//               tile, a sparkle; the built-in three when the theme names none)
//   other solid colliders: a box, capsule or sphere of the collider's size
// Objects are recognised by the game's components (GhostDisplacement, GhostBuster,
// BedManager, LevelDecoration, the reaper's animator controller), the floor by its name and walls by the
// obstacle layer. An object is dressed once: what carries a look is left alone on later
// frames, and a reloaded level is a new clone that gets new looks. The main camera takes
// the palette's background colour.
//
// The looks follow a theme: followTheme(currentTheme) makes dress() take the colours of the
// theme in that shared variable whenever it changes (a colour the theme lacks keeps the
// palette's default), recolouring every material, cone, beam and spark already made and
// the camera's background, and drawing the decorations with the theme's templates. A lookup
// that misses warns once per change, not every frame; so does a template of a shape the
// looks do not make (it is left out).
//
// The materials, meshes and textures belong to this object and are shared by every level;
// it must outlive the frames it dresses (renderers whose material is gone draw nothing
// special, but nothing breaks).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/SceneObject.h"
#include "looks/LevelPalette.h"
#include "looks/LookKit.h"
#include "theme/SharedTheme.h"

namespace engine {
class Collider;
class World;
}  // namespace engine

class LevelAppearance {
public:
  enum class Kind { Floor, Wall, Ghost, Buster, Bed, Reaper, Decoration, Other, None };

  // A decoration template as the looks draw it (DecorationTemplate.h).
  struct DecorationStyle {
    std::string shape;
    std::string color;  // a palette key
    float size = 0.3f;
  };
  // What the decorations are drawn with when the theme names no templates.
  static std::vector<DecorationStyle> defaultDecorations();

  explicit LevelAppearance(LevelPalette palette = {});

  void dress(engine::World& world);
  // The shared variable whose theme the looks follow (null: the palette stays as it is).
  void followTheme(SharedTheme* theme) { followed_ = theme; }
  // The palette's defaults with the theme's colours over them, on everything from now on.
  void applyTheme(const ThemeData& theme);
  void setPalette(LevelPalette palette);
  // What an object shows as (None: nothing of its own; its children may still).
  static Kind kindOf(const engine::SceneObject& object);
  // Whether the object already carries its looks.
  static bool isDressed(const engine::SceneObject& object);

  LookKit& kit() { return kit_; }
  // How many objects were dressed so far (for tests and statistics).
  int dressedCount() const { return dressed_; }

private:
  void dressBranch(engine::Transform& node);
  void dressObject(engine::SceneObject& object, Kind kind);
  void dressFloor(engine::SceneObject& floor, const engine::Collider& collider);
  void dressWall(engine::SceneObject& wall, const engine::Collider& collider);
  void dressDecoration(engine::SceneObject& decoration);
  void takeDecorations(const ThemeData& theme);
  engine::Mesh* meshFor(const engine::Collider& collider);
  engine::Texture& floorTiles();

  LookKit kit_;
  std::map<std::string, engine::Mesh*> meshes_;  // by shape and size
  engine::Texture* floorTiles_ = nullptr;
  std::vector<DecorationStyle> decorations_ = defaultDecorations();
  engine::ObjectId camera_;
  engine::Ref<SharedTheme> followed_;
  engine::ObjectId appliedTheme_;
  bool repaintPending_ = false;  // looks made before the last palette change take the new one
  int dressed_ = 0;
};

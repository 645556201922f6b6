#pragma once
// Loads scene data: data assets and object hierarchies with their components and designer
// fields, written as JSON, into a world (as running scene objects or as templates) and an
// asset store. Everything a designer writes goes through the same member listings that
// cloning uses, so any listed field of any registered type can be set from data.
//
//   {
//     "assets": [
//       { "asset": "SharedBool", "name": "gameState" },
//       { "asset": "FixedFloat", "name": "ghostSpeed", "value": 3.5 }
//     ],
//     "objects": [
//       { "name": "Ghost", "layer": 6, "position": [0, 0, -4], "rotation": [0, 90, 0],
//         "components": [
//           { "component": "GhostDisplacement", "speed": "ghostSpeed" }
//         ],
//         "children": [ { "name": "Body" } ] }
//     ]
//   }
//
// Objects: "name" (required), "tag", "layer" (0-31), "active", "position", "rotation"
// (Euler degrees), "scale", "components", "children". Components: "component" (a
// registered type), "enabled", and any listed field by its name; an unknown field is an
// error, so a typo never goes unnoticed. Assets: "asset" (the type), "name" and their
// listed fields.
//
// A component's reference to an asset that its entry leaves out binds to the asset named
// as the field, when there is one (NameBinding.h): "gameState" need not be written as
// "gameState": "gameState". Writing the field names another asset, or null for none.
//
// References are written as names: an asset by its name; a scene object by its path from
// the top of the file ("Level/Bed/GhostPos"); a transform or a component by its object's
// path (the object's component of the wanted type), or "path#Type" to name the component's
// type. Names that the file does not define are looked up among the assets already in the
// store and the root objects already in the world.
//
// A field that is a table from text keys to values (KeyedTable.h) is written as a list of
// {"key", "value"} entries; a key written twice is a problem like any other.
//
// Text that is not JSON, numbers beyond what a double holds and nesting deeper than
// kMaxJsonDepth (JsonText.h) are problems like any other, placed by line or JSON pointer.
//
// A load either succeeds whole or changes nothing: every problem is collected (file,
// JSON pointer, what is wrong) and, if there is any, the objects are removed again before
// any of them ran and no asset is added. See examples/scene.cpp.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/scene/LoadProblem.h"

namespace engine {

enum class LoadTarget { Scene, Templates };

class SceneLoader {
public:
  // Deeper hierarchies are refused with a problem; scenes stay far shallower, and each
  // level costs the loader a step of recursion.
  static constexpr std::size_t kMaxObjectDepth = 64;

  SceneLoader(World& world, AssetStore& assets) : world_(world), assets_(assets) {}

  bool loadText(std::string_view text, const std::string& fileName, LoadTarget target);
  bool loadFile(const std::string& path, LoadTarget target);
  // Loads an already parsed document; its top objects go under `parent` when one is given
  // (a template for LoadTarget::Templates, so that code can build a template from pieces
  // written in data). Paths in the document still start at its own top objects.
  bool load(const Json& document, const std::string& fileName, LoadTarget target, SceneObject* parent = nullptr);

  const std::vector<LoadProblem>& problems() const { return problems_; }
  // The top objects made by the last successful load, in file order (under the parent, if
  // one was given).
  const std::vector<SceneObject*>& roots() const { return roots_; }

private:
  World& world_;
  AssetStore& assets_;
  std::vector<LoadProblem> problems_;
  std::vector<SceneObject*> roots_;
};

// The line and column of a byte offset in a text, for parse errors.
std::string lineAndColumn(std::string_view text, std::size_t offset);

}  // namespace engine

#pragma once
// The pieces of a level that scene data describes (data/scenes/characters.json): the ghost,
// a buster and the reaper, each with its components, its animation controller and which
// shared event reaches which of its operations, so that a designer changes a binding
// there. The level builder makes a ghost and one buster per buster of a level from them,
// under the level's template, and then sets what the level file says; the reaper is made
// once, as the template the bed spawns.
//
//   LevelPieces pieces;
//   if (!pieces.read("data/scenes/characters.json", problems)) ...
//   SceneObject* ghost = pieces.make(LevelPieces::kGhost, world, assets, &levelRoot, problems);
//
// Asset references the pieces leave out bind by their field's name (SceneLoader.h).
#include <map>
#include <nlohmann/json.hpp>  // each piece keeps its data as read
#include <string>
#include <vector>

#include "engine/binding/AssetStore.h"
#include "engine/core/World.h"
#include "engine/scene/LoadProblem.h"

class LevelPieces {
public:
  static constexpr const char* kFileName = "characters.json";
  static constexpr const char* kGhost = "Ghost";
  static constexpr const char* kBuster = "Buster";
  static constexpr const char* kReaper = "Reaper";

  // Reads the file; false, with every problem, when it is not a list of objects naming
  // each piece once.
  bool read(const std::string& path, std::vector<engine::LoadProblem>& problems);

  // A new template of the piece, under `parent` (a template) or on its own; null, with the
  // problems of its data placed as in the file, when the piece does not load.
  engine::SceneObject* make(const std::string& piece, engine::World& world, engine::AssetStore& assets,
                            engine::SceneObject* parent, std::vector<engine::LoadProblem>& problems) const;

  // The file the pieces were read from.
  const std::string& file() const { return file_; }

private:
  struct Piece {
    engine::Json data;
    std::size_t index = 0;  // its place in the file's object list
  };
  std::string file_;
  std::map<std::string, Piece, std::less<>> pieces_;
};

/*
 * Keeps the JSON of each piece after one read of the file, then loads a fresh object from it at
 * each call of make. Problems are added to the caller's list, not thrown. read checks only the
 * list and the names, so mistakes inside a piece's data come to light in make.
 */
#include "level/LevelPieces.h"

#include "engine/prefs/DurableFile.h"
#include "engine/scene/JsonText.h"
#include "engine/scene/SceneLoader.h"

bool LevelPieces::read(const std::string& path, std::vector<engine::LoadProblem>& problems) {
  file_ = path;
  // Cleared before anything can fail: after a failed read, no piece of an earlier file is left for
  // make to use.
  pieces_.clear();
  // The caller's list may already hold problems, so success means that none were added: 2 before
  // and 2 after is true.
  const std::size_t before = problems.size();
  const engine::FileReadResult file = engine::readWholeFile(path, engine::kLargestDataFile);
  if (file.status != engine::FileReadResult::Status::Read) {
    problems.push_back({path, "", "cannot be read"});
    return false;
  }
  engine::Json doc;
  engine::JsonTextFault fault;
  if (!engine::parseJsonText(file.bytes, doc, fault)) {
    const bool syntax = fault.kind == engine::JsonTextFault::Kind::Syntax;
    // Broken syntax is placed by line and column; for other faults the pointer into the document
    // says where.
    problems.push_back({path, syntax ? engine::lineAndColumn(file.bytes, fault.offset) : fault.pointer, fault.what});
    return false;
  }
  const auto objects = doc.is_object() ? doc.find("objects") : doc.end();
  if (!doc.is_object() || objects == doc.end() || !objects->is_array() || doc.size() != 1) {
    problems.push_back({path, "", "expected an object with only \"objects\", a list of the level's pieces"});
    return false;
  }
  for (std::size_t i = 0; i < objects->size(); ++i) {
    const engine::Json& o = (*objects)[i];
    const auto name = o.is_object() ? o.find("name") : o.end();
    const std::string at = "/objects/" + std::to_string(i);
    if (!o.is_object() || name == o.end() || !name->is_string()) {
      problems.push_back({path, at, "expected a piece with a name"});
      // The loop goes on after a bad entry, so that one read reports every mistake.
      continue;
    }
    const std::string piece = name->get<std::string>();
    // A name must be one of the three, and emplace keeps the first of two equal names. The index i
    // is stored for make's messages.
    if (piece != kGhost && piece != kBuster && piece != kReaper)
      problems.push_back({path, at + "/name", "unknown piece '" + piece + "' (the pieces are Ghost, Buster and Reaper)"});
    else if (!pieces_.emplace(piece, Piece{o, i}).second)
      problems.push_back({path, at + "/name", "a second piece named '" + piece + "'"});
  }
  // A misspelt name is reported twice: as unknown above and as a missing piece here.
  for (const char* piece : {kGhost, kBuster, kReaper})
    if (pieces_.count(piece) == 0) problems.push_back({path, "/objects", std::string("no piece named '") + piece + "'"});
  return problems.size() == before;
}

engine::SceneObject* LevelPieces::make(const std::string& piece, engine::World& world, engine::AssetStore& assets,
                                       engine::SceneObject* parent, std::vector<engine::LoadProblem>& problems) const {
  const auto it = pieces_.find(piece);
  if (it == pieces_.end()) {
    problems.push_back({file_, "/objects", "no piece named '" + piece + "'"});
    return nullptr;
  }
  engine::SceneLoader loader(world, assets);
  // The loader is given a whole document, so the piece is wrapped in an object list of its own.
  const engine::Json alone{{"objects", engine::Json::array({it->second.data})}};
  if (!loader.load(alone, file_, engine::LoadTarget::Templates, parent)) {
    // The piece loaded alone sits first in its list; say where it is in the file.
    const std::string first = "/objects/0";
    const std::string inFile = "/objects/" + std::to_string(it->second.index);
    for (engine::LoadProblem p : loader.problems()) {
      // For the piece at index 2, "/objects/0/name" becomes "/objects/2/name"; places that do not
      // start with the prefix stay as they are.
      if (p.where.rfind(first, 0) == 0) p.where = inFile + p.where.substr(first.size());
      problems.push_back(std::move(p));
    }
    return nullptr;
  }
  return loader.roots().front();
}

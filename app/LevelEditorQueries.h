#pragma once
// What the level editor's page asks of the game, answered as JSON: the checks of one level
// file (each problem as `wisp --check-levels` words it, with its place), the checks of a
// whole level folder, the bot's proof of a level with the ghost's path, and where the
// busters stand and what they see when the level starts.
//
//   engine::Json r = LevelEditorQueries::check(text, "05-crossing.json");
//   for (const auto& p : r["problems"]) ... p["where"] (a JSON pointer), p["what"], p["text"] ...
//   engine::Json proof = LevelEditorQueries::prove(text, "data/scenes/main.json");
//   if (proof["won"]) ... proof["frames"] ... proof["path"] ([frame, x, z] every few frames) ...
//   ... proof["busters"][k] (at the k-th point of the path: each buster's "at", "yaw" and
//   "rim", the far edge of its view cut by the walls as the game draws it) ...
//
// Bad text is answered with its problems; nothing here throws or crashes on data.
#include <string>
#include <string_view>

#include "engine/core/FieldTraits.h"

class LevelEditorQueries {
public:
  static constexpr long kDefaultFrameLimit = 60L * 180L;  // three minutes of play, as the command line
  static constexpr long kPathEvery = 4;                    // frames between two points of the path

  // {"problems": [{"file", "where", "what", "text"}, ...]}, empty when the level is good.
  static engine::Json check(std::string_view text, const std::string& fileName);
  // The same for a folder's level list and every level it names.
  static engine::Json checkList(const std::string& levelsDir);
  // {"built", "won", "lost", "frames", "seconds", "plans", "status", "path", "busters"}; a level with
  // problems is not played: {"built": false, "problem", "problems"}.
  static engine::Json prove(std::string_view text, const std::string& sceneFile, long frameLimit = kDefaultFrameLimit);
  // {"built", "busters"}: each buster as the game has it at the level's first frame (its
  // "at", "yaw" and "rim", as in a proof); a level with problems as in prove.
  static engine::Json poses(std::string_view text, const std::string& sceneFile);

  static constexpr long kDefaultWatchFrames = 60L * 60L;  // a minute of the busters' rounds
  // {"built", "frames", "path", "busters"}: the busters as the game moves them over the level's
  // first `frames` frames while the ghost stands at its start and no buster sees it; "path" and
  // "busters" as in a proof (the ghost's place, each buster's "at", "yaw" and cut "rim"), every
  // kPathEvery frames. A level with problems as in prove.
  static engine::Json watch(std::string_view text, const std::string& sceneFile, long frames = kDefaultWatchFrames);

  // {"built", "route", "won", "story", "frames", "seconds", "path", "busters"}: the level's
  // `route` walked through the screen as the tests walk it (bot/RouteWalker.h), its verdict in
  // "story", and the ghost's way and the busters as in a proof; a level without a route is
  // answered {"built", "route": false}, one with problems as in prove.
  static engine::Json walkRoute(std::string_view text, const std::string& sceneFile);
};

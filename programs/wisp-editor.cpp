// wisp-editor.wasm: the level editor's share of the game (web/editor/), for its page, its
// worker and the edit server's check (web/tools/check_level.mjs): the same reader, checks
// and bot as the command line's (app/LevelEditorQueries.h).
//
//   wispEditorCheck(text, file)    one level file's problems
//   wispEditorCheckList(folder)    every problem of a level folder's list and its levels
//   wispEditorProve(text, frames)  the bot plays the level: its verdict and the ghost's path
//   wispEditorPoses(text)          the busters and their views when the level starts
//   wispEditorWatch(text, frames)  the busters and their views over the level's first frames
//   wispEditorWalkRoute(text)      the level's route walked: its verdict and the ghost's path
//   wispEditorTakeData()           takes the page's data bundle (Module.wispData) in, once
//
// Each answer is a JSON text that stays valid until the next call (a check's, until the next
// check). The bot needs the main scene and the level pieces below /data; the checks need
// nothing but the text, or the files added below the folder (wispAddFile, web/DataFiles.cpp).
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/LevelEditorQueries.h"
#include "web/DataFiles.h"

namespace {

std::string answer;

std::string dumped(const engine::Json& value) { return value.dump(-1, ' ', false, engine::Json::error_handler_t::replace); }

const char* reply(const engine::Json& value) {
  answer = dumped(value);
  return answer.c_str();
}

// The page asks again for the checks of a text it has just had checked (a drag's end after
// its last move, moves that snap where the one before did): the problems depend on the
// text and the file's name alone, so the last answer stands.
struct LastCheck {
  bool held = false;
  std::string text;
  std::string file;
  std::string answer;
} lastCheck;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* wispEditorCheck(const char* text, const char* file) {
  if (!lastCheck.held || lastCheck.text != text || lastCheck.file != file) {
    lastCheck.answer = dumped(LevelEditorQueries::check(text, file));
    lastCheck.text = text;
    lastCheck.file = file;
    lastCheck.held = true;
  }
  return lastCheck.answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* wispEditorCheckList(const char* folder) {
  return reply(LevelEditorQueries::checkList(folder));
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* wispEditorProve(const char* text, int frameLimit) {
  return reply(LevelEditorQueries::prove(text, "/data/scenes/main.json",
                                         frameLimit > 0 ? frameLimit : LevelEditorQueries::kDefaultFrameLimit));
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* wispEditorPoses(const char* text) {
  return reply(LevelEditorQueries::poses(text, "/data/scenes/main.json"));
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* wispEditorWatch(const char* text, int frames) {
  return reply(LevelEditorQueries::watch(text, "/data/scenes/main.json",
                                         frames > 0 ? frames : LevelEditorQueries::kDefaultWatchFrames));
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* wispEditorWalkRoute(const char* text) {
  return reply(LevelEditorQueries::walkRoute(text, "/data/scenes/main.json"));
}

extern "C" EMSCRIPTEN_KEEPALIVE void wispEditorTakeData() { takePageData(); }

int main() { return 0; }

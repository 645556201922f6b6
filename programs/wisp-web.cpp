// wisp.wasm: the game in the browser's canvas, one world frame per animation frame, on the
// real clock. The page (web/page/loader.js) has downloaded the game's data before this runs
// (read from memory below /data, web/DataFiles.cpp), and is told when the first frame is on
// screen or when the game cannot start.
#include <emscripten.h>
#include <emscripten/heap.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "app/GameHost.h"
#include "engine/log/Log.h"
#include "engine/web/BrowserConsoleLogSink.h"
#include "platform/BrowserPlatform.h"
#include "web/DataFiles.h"

namespace {

// Everything the page's game is made of; lives until the page goes away.
struct WebGame {
  BrowserPlatform page;
  std::unique_ptr<GameHost> host;
  std::string debugState;
  std::string replay;
};

WebGame* web = nullptr;

// Straight on the browser's animation frames: the runtime's general main loop brings a
// library of its own (timing modes, fullscreen, pointer lock, image preloading) that the
// page never uses, several KB of script.
EM_BOOL frame(double, void*) {
  web->host->frame();
  web->host->present();
  return EM_TRUE;
}

}  // namespace

// What the page's tests read: a JSON object with the frame count, the level, the ghost's
// and the bed's positions, the joystick's ring on screen, whether the tutorial shows, the
// shared events raised so far (GameHost::debugState), the canvas and the wasm heap.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wispDebugState() {
  if (web == nullptr || !web->host) return "{}";
  nlohmann::json state = web->host->debugState();
  const engine::CanvasMetrics& m = web->page.canvas();
  state["canvas"] = {m.pixelWidth(), m.pixelHeight()};
  state["pixelRatio"] = m.pixelRatio();
  state["heapBytes"] = emscripten_get_heap_size();
  web->debugState = state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return web->debugState.c_str();
}

// The session so far as a replay (app/PointerScript.h), which the page saves as a file and
// `wisp --headless --script FILE` plays again.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wispReplay() {
  if (web == nullptr || !web->host || web->host->recorder() == nullptr) return "";
  web->replay = web->host->recorder()->text();
  return web->replay.c_str();
}

// Asks for the next level, as the end panel's button does after a win.
extern "C" EMSCRIPTEN_KEEPALIVE void wispDebugNextLevel() {
  if (web != nullptr && web->host) web->host->game().requestNextLevel();
}

int main() {
  BrowserPlatform::mark("wisp:main");
  // The engine finds its shaders and fonts below here, in the page's bundle.
  takePageData();
  setenv("WISP_DATA_DIR", "/data", 1);
  // Before anything can log: reading the stored preferences may already warn.
  static engine::BrowserConsoleLogSink console(BrowserPlatform::verbose() ? engine::LogLevel::Info
                                                                          : engine::LogLevel::Warning);
  engine::Log::addSink(&console);
  web = new WebGame();
  std::string error;
  if (!web->page.open(error)) {
    BrowserPlatform::failed(error);
    return 1;
  }
  BrowserPlatform::mark("wisp:gl-opened");
  const GameData data{"/data", "/data/scenes/main.json", "/data/levels"};
  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  if (!data.readLevels(levels, problems)) {
    std::string text = "the game's data does not read:";
    for (const auto& p : problems) text += "\n" + p.text();
    BrowserPlatform::failed(text);
    return 1;
  }
  // Every session is recorded, so that a player can save it as a replay at any moment.
  HostOptions options;
  options.record = true;
  options.countEvents = true;
  // Development-only behaviour and the designer guides stay off on a player's page unless
  // its address asks (index.html?dev, ?guides; G shows and hides the guides).
  options.game.dev = BrowserPlatform::asks("dev");
  options.game.guides = BrowserPlatform::asks("guides");
  web->host = std::make_unique<GameHost>(web->page, options);
  if (web->host->start(levels, data.sceneFile, stderr) != HeadlessGame::StartResult::Started) {
    BrowserPlatform::failed("the game's scene does not load (the browser's console has the details)");
    return 1;
  }
  BrowserPlatform::mark("wisp:started");
  emscripten_request_animation_frame_loop(frame, nullptr);
  return 0;
}

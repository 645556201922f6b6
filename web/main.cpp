// wisp.wasm: the game in the browser's canvas, one world frame per animation frame, on the
// real clock. The page (web/page/loader.js) has downloaded the game's data before this runs
// (read from memory below /data, web/DataFiles.cpp), and is told when the first frame is on
// screen or when the game cannot start.
#include <emscripten.h>
#include <emscripten/heap.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "app/HeadlessGame.h"
#include "app/PlayedGame.h"
#include "app/ReplayRecorder.h"
#include "engine/analytics/BrowserAnalytics.h"
#include "engine/binding/Trace.h"
#include "engine/gl/GlGraphicsBackend.h"
#include "engine/haptics/Haptics.h"
#include "engine/random/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/web/Web.h"
#include "gameplay/BedManager.h"
#include "gameplay/GhostDisplacement.h"
#include "gameplay/Joystick.h"
#include "fade/Fade.h"
#include "looks/LookKit.h"
#include "level/LevelManagerDebugger.h"
#include "level/LevelSaveManager.h"
#include "ui/TutorialManager.h"
#include "web/DataFiles.h"
#include "web/InterfaceState.h"

namespace {

EM_JS(void, wisp_page_failed, (const char* message), {
  if (window.wispPage) window.wispPage.failed(UTF8ToString(message));
});

// A named moment of the start on the page's timeline (make web-figures reads them).
EM_JS(void, wisp_page_mark, (const char* name), {
  if (self.performance && performance.mark) performance.mark(UTF8ToString(name));
});

EM_JS(void, wisp_page_first_frame, (), {
  if (window.wispPage) window.wispPage.firstFrame();
});

// Whether the page was asked for the log's info lines too (index.html?verbose).
EM_JS(int, wisp_page_verbose, (), {
  return new URLSearchParams(location.search).has("verbose") ? 1 : 0;
});

// How often each shared event was raised, for the page's tests (a win is "winScreen").
class EventCounts final : public engine::TraceSink {
public:
  void raised(std::string_view eventName, const nlohmann::json*) override { ++counts[std::string(eventName)]; }
  std::map<std::string, long> counts;
};

// Everything the page's game is made of; lives until the page goes away.
struct WebGame {
  engine::BrowserStorage storage;
  engine::StoragePreferences prefs{storage, "wisp.preferences"};
  engine::BrowserPage page;
  engine::BrowserVibrator motor;
  engine::VibrationHaptics haptics{motor};
  PlayedGame played{HeadlessOptions{}, true, true};
  // Opened after the first frame: making the browser's audio context takes tens of
  // milliseconds, and nothing sounds before the page's first touch resumes it anyway
  // (loader.js).
  std::unique_ptr<engine::BrowserAudioBackend> sound;
  std::unique_ptr<engine::GlGraphicsBackend> gpu;
  // Made only when the page names an endpoint (index.html's wisp-analytics).
  std::unique_ptr<engine::BrowserAnalytics> analytics;
  long frames = 0;
  long presses = 0;  // pointer presses the game saw: a tap must count once
  EventCounts events;
  std::string debugState;
  // The session so far, for the page's "save replay" (wispReplay).
  std::unique_ptr<ReplayRecorder> recorder;
  std::string replay;
};

WebGame* web = nullptr;

bool openGl(std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  // No multisampling: at the phone's pixel ratio (up to 2) edges stay smooth enough, and a
  // multisampled screen costs memory bandwidth every frame and makes the context several
  // times slower to create. loader.js asks for the same.
  attributes.antialias = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
  if (context <= 0) {
    error = "this browser gives no WebGL 2 context";
    return false;
  }
  emscripten_webgl_make_context_current(context);
  return true;
}

void frame(void*) {
  WebGame& w = *web;
  w.page.beginFrame();
  if (w.frames == 0) wisp_page_mark("wisp:first-frame-begins");
  if (w.frames == 1) {
    w.sound = std::make_unique<engine::BrowserAudioBackend>();
    w.played.setSound(w.sound.get());
  }
  w.played.frame();
  if (w.played.world().input().pointerDown()) ++w.presses;
  if (++w.frames == 1) wisp_page_first_frame();
}

std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
  return text;
}

std::string vector3(engine::Vec3 v) { return "[" + number(v.x) + "," + number(v.y) + "," + number(v.z) + "]"; }

// Where the joystick's ring is drawn, in canvas pixels from the bottom-left: the middle of
// its rectangle, seen through the interface's camera when it has one. Empty while hidden.
std::string ringOnScreen(engine::World& world) {
  const Joystick* stick = world.findObjectOfType<Joystick>();
  if (stick == nullptr) return {};
  const auto* ring = stick->getComponent<engine::Image>();
  const auto* rect = stick->getComponent<engine::RectTransform>();
  if (ring == nullptr || rect == nullptr || !ring->enabled() || !stick->object().activeInHierarchy()) return {};
  const auto corners = rect->worldCorners();
  engine::Vec3 middle = (corners[0] + corners[2]) * 0.5f;
  if (engine::Canvas* root = rect->rootCanvas())
    if (const engine::Camera* camera = root->eventCamera()) middle = camera->worldToScreenPoint(middle);
  return "[" + number(middle.x) + "," + number(middle.y) + "]";
}

}  // namespace

// What the page's tests read: a JSON object with the frame count, the level, the ghost's
// and the bed's positions, the joystick's ring on screen, whether the tutorial shows, the
// shared events raised so far, the canvas, the pause and its switches (web/InterfaceState.h)
// and the wasm heap.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wispDebugState() {
  if (web == nullptr) return "{}";
  WebGame& w = *web;
  engine::World& world = w.played.world();
  std::string s = "{\"frames\":" + std::to_string(w.frames);
  s += ",\"presses\":" + std::to_string(w.presses);
  int level = -1;
  if (engine::SceneObject* manager = world.findObject("LevelManager"))
    if (auto* save = manager->getComponent<LevelSaveManager>())
      if (save->currentLevel) level = save->currentLevel->get();
  s += ",\"level\":" + std::to_string(level);
  s += ",\"savedLevel\":" + std::to_string(w.prefs.getInt("LevelIndex", -1));
  if (engine::SceneObject* current = w.played.game().currentLevel()) {
    if (auto* ghost = current->getComponentInChildren<GhostDisplacement>(true))
      s += ",\"ghost\":" + vector3(ghost->transform().position());
    if (auto* bed = current->getComponentInChildren<BedManager>(true)) {
      s += ",\"bed\":" + vector3(bed->transform().position());
      s += std::string(",\"onBed\":") + (bed->ghostArrived() ? "true" : "false");
    }
  }
  const std::string ring = ringOnScreen(world);
  if (!ring.empty()) s += ",\"ring\":" + ring;
  s += ",\"events\":{";
  bool first = true;
  for (const auto& [name, count] : w.events.counts) {
    s += (first ? "\"" : ",\"") + name + "\":" + std::to_string(count);
    first = false;
  }
  s += "}";
  if (auto* tutorial = world.findObjectOfType<TutorialManager>())
    s += std::string(",\"tutorial\":") + (tutorial->isShowing() ? "true" : "false");
  const engine::CanvasMetrics& m = w.page.metrics();
  s += ",\"canvas\":[" + std::to_string(m.pixelWidth()) + "," + std::to_string(m.pixelHeight()) + "]";
  s += ",\"pixelRatio\":" + number(m.pixelRatio());
  s += interfaceState(w.played.game());
  s += ",\"heapBytes\":" + std::to_string(emscripten_get_heap_size()) + "}";
  w.debugState = std::move(s);
  return w.debugState.c_str();
}

// The session so far as a replay (app/PointerScript.h), which the page saves as a file and
// `wisp --headless --script FILE` plays again.
extern "C" EMSCRIPTEN_KEEPALIVE const char* wispReplay() {
  if (web == nullptr || !web->recorder) return "";
  web->replay = web->recorder->text();
  return web->replay.c_str();
}

// Asks for the next level, as the end panel's button does after a win.
extern "C" EMSCRIPTEN_KEEPALIVE void wispDebugNextLevel() {
  if (web == nullptr) return;
  if (engine::SceneObject* manager = web->played.world().findObject("LevelManager"))
    if (auto* debugger = manager->getComponent<LevelManagerDebugger>()) debugger->NextLevelRaise();
}

int main() {
  wisp_page_mark("wisp:main");
  // The engine finds its shaders and fonts below here, in the page's bundle.
  takePageData();
  setenv("WISP_DATA_DIR", "/data", 1);
  // Before anything can log: reading the stored preferences may already warn.
  static engine::BrowserConsoleLogSink console(wisp_page_verbose() != 0 ? engine::LogLevel::Info
                                                                        : engine::LogLevel::Warning);
  engine::Log::addSink(&console);
  web = new WebGame();
  WebGame& w = *web;
  std::string error;
  if (!w.page.open(error) || !openGl(error)) {
    wisp_page_failed(error.c_str());
    return 1;
  }
  wisp_page_mark("wisp:gl-opened");
  const GameData data{"/data", "/data/scenes/main.json", "/data/levels"};
  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  if (!data.readLevels(levels, problems)) {
    std::string text = "the game's data does not read:";
    for (const auto& p : problems) text += "\n" + p.text();
    wisp_page_failed(text.c_str());
    return 1;
  }
  engine::World& world = w.played.world();
  world.setPreferences(&w.prefs);
  engine::Haptics::install(&w.haptics);
  if (engine::BrowserAnalytics::pageHasEndpoint()) {
    w.analytics = std::make_unique<engine::BrowserAnalytics>();
    engine::ProgressionAnalytics::install(w.analytics.get());
  }
  w.page.setOnHidden([] { web->prefs.save(); });
  w.gpu = std::make_unique<engine::GlGraphicsBackend>(world);
  // The browser compiles them while the scene loads: the renderer's own, the looks' and the
  // screen fade's, which draws from the first frame.
  w.gpu->compileAhead(LookKit::kShaders);
  w.gpu->compileAhead(Fade::kShaders);
  w.played.setRenderer(w.gpu.get());
  // Every session is recorded, so that a player can save it as a replay at any moment: it
  // needs a seed to write down, and the preferences as the start reads them.
  const std::uint64_t seed = std::random_device{}();
  engine::Random::seed(seed);
  w.recorder = std::make_unique<ReplayRecorder>(world, std::nullopt, seed);
  // The scene meets the canvas it is played on from its creation, as a replay's does.
  const engine::CanvasMetrics& canvas = w.page.metrics();
  if (canvas.pixelWidth() > 0 && canvas.pixelHeight() > 0)
    w.played.game().input().setScreenSize(
        {static_cast<float>(canvas.pixelWidth()), static_cast<float>(canvas.pixelHeight())});
  if (w.played.start(levels, data.sceneFile, stderr) != HeadlessGame::StartResult::Started) {
    wisp_page_failed("the game's scene does not load (the browser's console has the details)");
    return 1;
  }
  wisp_page_mark("wisp:started");
  w.recorder->listenTo(&w.page.input());
  world.setInputBackend(w.recorder.get());
  engine::Trace::setSink(&w.events);
  emscripten_set_main_loop_arg(frame, nullptr, 0, EM_FALSE);
  return 0;
}

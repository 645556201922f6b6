#include "app/HeadlessGame.h"

#include "engine/prefs/DefaultPreferences.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/random/Random.h"
#include "level/LevelManagerDebugger.h"
#include "level/LevelSaveManager.h"
#include "app/GameSounds.h"
#include "looks/InterfaceArt.h"
#include "shared/SharedObject.h"

HeadlessGame::HeadlessGame(const HeadlessOptions& options, bool memoryPreferences)
    : options_(options), world_(std::make_unique<engine::FixedStepClock>(options.dt)) {
  input_.setScreenSize({options.screenWidth, options.screenHeight});
  world_.setInputBackend(&input_);
  if (options.seed) engine::Random::seed(*options.seed);
  if (!options.traceFile.empty()) {
    if (options.traceFile == "-") {
      traceOut_ = stdout;
    } else {
      traceOut_ = std::fopen(options.traceFile.c_str(), "w");
      ownsTraceOut_ = traceOut_ != nullptr;
    }
    if (traceOut_ != nullptr) {
      trace_ = std::make_unique<TraceWriter>(world_, traceOut_);
      trace_->watchFor(options.until);
    }
  }
  // Opened once the trace listens, so that a damaged file's warning is in the trace.
  if (memoryPreferences) prefs_ = std::make_unique<engine::MemoryPreferences>();
  else if (options.prefsFile.empty()) prefs_ = engine::openDefaultPreferences();
  else prefs_ = std::make_unique<engine::FilePreferences>(options.prefsFile);
  world_.setPreferences(prefs_.get());
  if (!options.until.empty() && !trace_) {
    watch_ = std::make_unique<EventWatch>(options.until);
    engine::Trace::setSink(watch_.get());
  }
}

HeadlessGame::~HeadlessGame() {
  trace_.reset();
  if (watch_ && engine::Trace::sink() == watch_.get()) engine::Trace::setSink(nullptr);
  if (ownsTraceOut_) std::fclose(traceOut_);
}

HeadlessGame::StartResult HeadlessGame::start(const std::vector<LevelEntry>& levels, const std::string& sceneFile,
                                              std::FILE* err) {
  if (!options_.traceFile.empty() && traceOut_ == nullptr) {
    std::fprintf(err, "wisp: cannot write the trace to %s\n", options_.traceFile.c_str());
    return StartResult::BadScript;
  }
  // The script is read first: a bad one stops the run before anything is loaded or saved.
  if (!options_.scriptFile.empty()) {
    std::string error;
    if (!script_.readFile(options_.scriptFile, error)) {
      std::fprintf(err, "wisp: %s\n", error.c_str());
      return StartResult::BadScript;
    }
  }
  std::vector<engine::LoadProblem> problems;
  if (!MainScene::build(world_, assets_, sceneFile, levels, problems)) {
    for (const auto& p : problems) std::fprintf(err, "%s\n", p.text().c_str());
    return StartResult::BadData;
  }
  // The interface's sprites get their pictures, which our own code paints.
  paintInterfaceArt(assets_);
  // And the clips their sounds, which our own code synthesises; after the scene, whose
  // clip assets of the same names would otherwise replace them.
  GameSounds::attach(assets_);
  if (options_.level) {
    if (engine::SceneObject* manager = world_.findObject("LevelManager"))
      if (auto* debugger = manager->getComponent<LevelManagerDebugger>()) {
        // The stored values are read first, so that the forced level is the one played.
        if (auto* save = manager->getComponent<LevelSaveManager>()) save->LoadPlayerPref();
        debugger->forceLevel = true;
        debugger->forceLevelIndex = *options_.level;
      }
  }
  if (options_.autoplay) bot_ = std::make_unique<BotDriver>(world_, assets_, input_);
  if (!options_.scriptFile.empty()) script_.queueOn(input_);
  return StartResult::Started;
}

engine::SceneObject* HeadlessGame::currentLevel() const {
  auto* current = assets_.find<SharedObject>("currentLevelObject");
  return current != nullptr ? current->get().get() : nullptr;
}

bool HeadlessGame::untilReached() const {
  if (options_.until.empty()) return false;
  if (trace_) return trace_->watchedRaised();
  return watch_ && watch_->seen();
}

void HeadlessGame::runFrame() {
  if (bot_) bot_->beforeFrame();
  world_.frame();
  if (trace_ && options_.traceState) trace_->writeState(currentLevel());
}

void HeadlessGame::run() {
  // Without a frame count, a run that waits for an event stops after an hour of game time.
  const long limit = options_.frames ? *options_.frames : (options_.until.empty() ? 600L : 216000L);
  for (long f = 0; f < limit && !untilReached(); ++f) runFrame();
}

void HeadlessGame::quit() { world_.quit(); }

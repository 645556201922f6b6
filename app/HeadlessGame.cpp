#include "app/HeadlessGame.h"

#include "engine/guides/GuideService.h"
#include "engine/prefs/DefaultPreferences.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/ObservedPreferences.h"
#include "engine/random/Random.h"
#include "level/LevelManagerDebugger.h"
#include "level/LevelSaveManager.h"
#include "app/GameSounds.h"
#include "looks/InterfaceArt.h"
#include "shared/SharedObject.h"

// What only a command line asks for: the bot (--autoplay), the stop at a raise (--until),
// the trace (--trace), a script (--script) and a preferences file. The browser's program has
// no command line and keeps its progress in the page's storage, so it is built without them
// (web/CMakeLists.txt) and downloads none of their code.
#ifndef WISP_COMMAND_LINE_RUNS
#define WISP_COMMAND_LINE_RUNS 1
#endif

namespace {
constexpr bool kCommandLineRuns = WISP_COMMAND_LINE_RUNS != 0;
}  // namespace

HeadlessGame::HeadlessGame(const HeadlessOptions& options, bool memoryPreferences, engine::Preferences* store,
                           engine::ProgressionAnalytics* analytics)
    : options_(options), world_(std::make_unique<engine::FixedStepClock>(options.dt)) {
  step_ = dynamic_cast<engine::FixedStepClock*>(&world_.clock());
  input_.setScreenSize({options.screenWidth, options.screenHeight});
  world_.setInputBackend(&input_);
  // Before the scene is made: some components ask at their creation.
  world_.setDevelopmentBuild(engine::World::kDebugBuild || options.dev);
  if (options.guides) world_.service<engine::GuideService>().setShown(true);
  // The script is read before anything else is opened: a replay says which seed, screen,
  // level and preferences its session started from, and a bad script is reported by start()
  // before the preferences file is touched.
  if (kCommandLineRuns && !options.scriptFile.empty()) {
    scriptRead_ = script_.readFile(options.scriptFile, scriptError_);
    if (scriptRead_ && script_.isReplay()) {
      if (script_.seed()) options_.seed = script_.seed();
      if (script_.screen()) input_.setScreenSize(*script_.screen());
      if (script_.level()) options_.level = script_.level();
      // A replay starts from the preferences its session had, and never moves anybody's
      // saves on, unless a file is named.
      if (options.prefsFile.empty()) memoryPreferences = true;
    }
  }
  if (options_.seed) engine::Random::seed(*options_.seed);
  if (kCommandLineRuns && !options.traceFile.empty()) {
    if (options.traceFile == "-") {
      traceOut_ = stdout;
    } else {
      traceOut_ = std::fopen(options.traceFile.c_str(), "w");
      ownsTraceOut_ = traceOut_ != nullptr;
    }
    if (traceOut_ != nullptr) trace_ = std::make_unique<TraceWriter>(world_, traceOut_);
  }
  // A bad --until was refused with the other arguments; here it only needs reading.
  UntilEvent until;
  std::string untilError;
  const bool watching = kCommandLineRuns && !options.until.empty() && UntilEvent::parse(options.until, until, untilError);
  if (watching && trace_) trace_->watchFor(until);
  // Opened once the trace listens, so that a damaged file's warning is in the trace.
  if (memoryPreferences || (!kCommandLineRuns && store == nullptr)) {
    ownPrefs_ = std::make_unique<engine::MemoryPreferences>();
    for (const auto& [key, value] : script_.preferences()) ownPrefs_->setInt(key, value);
  } else if (store == nullptr) {
    if (options.prefsFile.empty()) ownPrefs_ = engine::openDefaultPreferences();
    else ownPrefs_ = std::make_unique<engine::FilePreferences>(options.prefsFile);
  }
  prefs_ = ownPrefs_ ? ownPrefs_.get() : store;
  if (kCommandLineRuns && trace_) {
    observedPrefs_ = std::make_unique<engine::ObservedPreferences>(
        *prefs_, [trace = trace_.get()](std::string_view key, std::optional<int> value) {
          trace->preferenceWritten(key, value);
        });
    world_.setPreferences(observedPrefs_.get());
  } else {
    world_.setPreferences(prefs_);
  }
  if (!options.analyticsFile.empty()) analyticsFile_ = std::make_unique<engine::FileAnalytics>(options.analyticsFile);
  engine::ProgressionAnalytics* service = analyticsFile_ ? analyticsFile_.get() : analytics;
  if (trace_) tracedAnalytics_ = std::make_unique<TracedAnalytics>(*trace_, service);
  if (tracedAnalytics_) analytics_.emplace(*tracedAnalytics_);
  else if (service != nullptr) analytics_.emplace(*service);
  if (watching && !trace_) {
    watch_ = std::make_unique<EventWatch>(until);
    engine::Trace::setSink(watch_.get());
  }
}

HeadlessGame::~HeadlessGame() {
  // Writes after this point (objects going with the world) no longer reach the trace.
  world_.setPreferences(prefs_);
  analytics_.reset();
  trace_.reset();
  if (watch_ && engine::Trace::sink() == watch_.get()) engine::Trace::setSink(nullptr);
  if (ownsTraceOut_) std::fclose(traceOut_);
}

HeadlessGame::StartResult HeadlessGame::start(const std::vector<LevelEntry>& levels, const std::string& sceneFile,
                                              std::FILE* err) {
  if (kCommandLineRuns && !options_.traceFile.empty() && traceOut_ == nullptr) {
    std::fprintf(err, "wisp: cannot write the trace to %s\n", options_.traceFile.c_str());
    return StartResult::BadScript;
  }
  if (analyticsFile_ && !analyticsFile_->writable() && !options_.analyticsByDefault) {
    std::fprintf(err, "wisp: cannot write the analytics events to %s\n", options_.analyticsFile.c_str());
    return StartResult::BadScript;
  }
  // The script is read first: a bad one stops the run before anything is loaded or saved.
  if (kCommandLineRuns && !options_.scriptFile.empty() && !scriptRead_) {
    std::fprintf(err, "wisp: %s\n", scriptError_.c_str());
    return StartResult::BadScript;
  }
  UntilEvent until;
  std::string untilError;
  if (kCommandLineRuns && !options_.until.empty() && !UntilEvent::parse(options_.until, until, untilError)) {
    std::fprintf(err, "wisp: %s\n", untilError.c_str());
    return StartResult::BadScript;
  }
  // Asking for a level that is not there is a mistake on the command line, not a wish to
  // wrap around the list.
  if (options_.level && *options_.level >= static_cast<int>(levels.size())) {
    std::fprintf(err, "wisp: --level %d is outside the level list: the levels are 0 to %d\n", *options_.level,
                 static_cast<int>(levels.size()) - 1);
    return StartResult::BadScript;
  }
  // The scene's components meet the screen they are played on from their creation (the
  // joystick keeps its size), not the input's default until the first frame's input.
  world_.input().setScreenSize(input_.screenSize());
  std::vector<engine::LoadProblem> problems;
  if (!MainScene::build(world_, assets_, sceneFile, levels, problems)) {
    for (const auto& p : problems) std::fprintf(err, "%s\n", p.text().c_str());
    return StartResult::BadData;
  }
  // A name that is no shared event would run for an hour of game time and stop at nothing.
  if (kCommandLineRuns && !options_.until.empty() && assets_.find(until.eventName()) == nullptr) {
    std::fprintf(err, "wisp: --until: the main scene has no shared event or other asset named '%s'\n", until.eventName().c_str());
    return StartResult::BadScript;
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
  if (kCommandLineRuns && options_.autoplay) bot_ = std::make_unique<BotDriver>(world_, assets_, input_);
  if (kCommandLineRuns && !options_.scriptFile.empty()) script_.queueOn(input_, scriptScale_);
  return StartResult::Started;
}

engine::SceneObject* HeadlessGame::currentLevel() const {
  auto* current = assets_.find<SharedObject>("currentLevelObject");
  return current != nullptr ? current->get().get() : nullptr;
}

bool HeadlessGame::untilReached() const {
  if (!kCommandLineRuns || options_.until.empty()) return false;
  if (trace_) return trace_->watchedRaised();
  return watch_ && watch_->seen();
}

void HeadlessGame::runFrame() {
  // A replay's frames last as long as they did when it was recorded, and its screen changes
  // size where the player's did.
  const std::uint64_t next = world_.time().frameCount() + 1;
  const std::vector<float>& times = script_.frameTimes();
  if (step_ != nullptr && next <= times.size()) step_->setStep(times[static_cast<std::size_t>(next - 1)]);
  else if (step_ != nullptr && !times.empty() && next == times.size() + 1) step_->setStep(options_.dt);
  if (const auto screen = script_.screenAt(next)) input_.setScreenSize(*screen);
  if (kCommandLineRuns && bot_) bot_->beforeFrame();
  world_.frame();
  if (kCommandLineRuns && trace_ && options_.traceState) trace_->writeState(currentLevel(), assets_);
}

long HeadlessGame::frameLimit() const {
  // Without a frame count, a run that waits for an event stops after an hour of game time.
  // A replay runs as many frames as it has times for.
  const long recorded = static_cast<long>(script_.frameTimes().size());
  return options_.frames ? *options_.frames : recorded > 0 ? recorded : (options_.until.empty() ? 600L : 216000L);
}

void HeadlessGame::run() {
  const long limit = frameLimit();
  for (long f = 0; f < limit && !untilReached(); ++f) runFrame();
}

void HeadlessGame::requestNextLevel() {
  if (engine::SceneObject* manager = world_.findObject("LevelManager"))
    if (auto* debugger = manager->getComponent<LevelManagerDebugger>()) debugger->NextLevelRaise();
}

void HeadlessGame::quit() { world_.quit(); }

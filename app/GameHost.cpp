#include "app/GameHost.h"

#include <array>
#include <chrono>
#include <random>

#include "app/FrameTimes.h"
#include "app/LooksDressing.h"
#include "app/StateWriter.h"
#include "engine/analytics/FileAnalytics.h"
#include "engine/audio/AudioService.h"
#include "engine/guides/GuideService.h"
#include "engine/input/Letterbox.h"
#include "engine/render/RenderService.h"
#include "engine/ui/UiService.h"
#include "fade/Fade.h"
#include "fade/FadeManagerBehaviour.h"
#include "looks/LookKit.h"
#include "theme/SharedTheme.h"

namespace {

// Frames left out of the frame-time figures: the first level load and the first uploads.
constexpr long kWarmUpFrames = 30;

// The shaders handed to the platform to compile before the first frame, those it draws
// with: the level's looks, the default of sprites and lines, and the plain screen fade (the
// level starts faded). And those handed over once it is drawn, so that the first frame waits
// for no compile it does not need: the particles' (the first are drawn a frame later), the
// fade over a picture and the covering wipe (drawn by the interface). So neither the first
// frame nor the first fade or wipe waits for the driver.
constexpr std::array<std::string_view, 6> kShadersForTheFirstFrame{
    LookKit::kLit, LookKit::kUnlit, LookKit::kTransparent, LookKit::kBlobShadow, "Wisp/Sprite", Fade::kShaders[0]};
constexpr std::array<std::string_view, 3> kShadersAfterIt{LookKit::kParticle, Fade::kShaders[1],
                                                          FadeManagerBehaviour::kShaders[0]};
static_assert(LookKit::kShaders.size() == 5 && Fade::kShaders.size() == 2 && FadeManagerBehaviour::kShaders.size() == 1,
              "every shader of the looks and fades is in one of the two lists");

}  // namespace

HostOptions GameHost::prepared(Platform& platform, HostOptions options) {
  const bool player = platform.clock() != nullptr && !options.measured();
  // A player's progression events go to the analytics file beside the preferences file,
  // where the platform keeps its preferences in files and has no service of its own;
  // pictures and measurements report none unless a file is named.
  if (player && options.game.analyticsFile.empty() && platform.preferences() == nullptr &&
      platform.analytics() == nullptr) {
    const std::string& prefs = options.game.prefsFile;
    const auto slash = prefs.rfind('/');
    options.game.analyticsFile = prefs.empty()                  ? engine::defaultAnalyticsPath()
                                 : slash == std::string::npos ? std::string("analytics.jsonl")
                                                              : prefs.substr(0, slash + 1) + "analytics.jsonl";
    options.game.analyticsByDefault = true;
  }
  // A recorded session needs a seed to write down: one is drawn when none is given.
  if (options.record && !options.game.seed) options.game.seed = std::random_device{}();
  return options;
}

GameHost::GameHost(Platform& platform, const HostOptions& options)
    : platform_(platform),
      options_(prepared(platform, options)),
      realTime_(platform.clock() != nullptr && !options_.measured()),
      game_(options_.game, options_.measured() && options_.game.prefsFile.empty(), platform.preferences(),
            platform.analytics()) {
  if (engine::Haptics* haptics = platform_.haptics()) haptics_.emplace(*haptics);
  step_ = dynamic_cast<engine::FixedStepClock*>(&world().clock());
  // Before the start, which may read preferences already.
  if (options_.record) recorder_ = std::make_unique<ReplayRecorder>(world(), options_.game.level, *options_.game.seed);
  // The looks are dressed before anything is drawn: their service comes first.
  LooksDressing& dressing = world().service<LooksDressing>();
  gpu_ = platform_.openGraphics(world(), kShadersForTheFirstFrame, kShadersAfterIt);
  if (gpu_ != nullptr) {
    looks_ = std::make_unique<LevelAppearance>();
    dressing.setLooks(looks_.get());
    // The game is made for phones held upright: a wider window or a phone held sideways
    // shows it in a band of the widest shape it takes, and the bars ask for the turn. The
    // platform hands its size and presses to the input, which maps both.
    world().input().setWidestAspect(engine::Letterbox::kWidestPortrait);
    world().service<engine::UiService>().setLandscapeNote(kLandscapeNote);
    world().service<engine::RenderService>().setBackend(gpu_);
  }
  // Sound for people playing; pictures and measurements are silent.
  if (realTime_) {
    sound_ = platform_.audio();
    world().service<engine::AudioService>().setBackend(sound_);
  }
}

GameHost::~GameHost() {
  finish(stderr);
  world().setInputBackend(&game_.input());
  recorder_.reset();
  if (engine::Trace::sink() == &events_) engine::Trace::setSink(nullptr);
  world().service<engine::AudioService>().setBackend(nullptr);
  world().service<LooksDressing>().setLooks(nullptr);
  // The renderer goes while the platform's context is still there.
  world().service<engine::RenderService>().setBackend(nullptr);
  if (gpu_ != nullptr) platform_.closeGraphics();
}

HeadlessGame::StartResult GameHost::start(const std::vector<LevelEntry>& levels, const std::string& sceneFile,
                                          std::FILE* err) {
  // The scene meets the screen it is played on from its creation, as a replay's does.
  const engine::Vec2 screen = platform_.screenSize();
  if (screen.x > 0.0f && screen.y > 0.0f) game_.input().setScreenSize(screen);
  // Script positions are in the platform's units, as its pointer's are.
  game_.setScriptScale(platform_.scriptScale());
  const HeadlessGame::StartResult started = game_.start(levels, sceneFile, err);
  if (started != HeadlessGame::StartResult::Started) return started;
  started_ = true;
  // The scene's current theme colours the looks (the main scene names it currentTheme).
  if (looks_) looks_->followTheme(game_.assets().find<SharedTheme>("currentTheme"));
  // The bot and scripts drive the game's scripted finger; otherwise the player does.
  const bool scripted = options_.game.autoplay || !options_.game.scriptFile.empty();
  engine::InputBackend* player = platform_.input();
  engine::InputBackend* input = scripted || player == nullptr ? &game_.input() : player;
  if (recorder_) {
    recorder_->listenTo(input);
    world().setInputBackend(recorder_.get());
  } else {
    world().setInputBackend(input);
  }
  if (options_.countEvents && engine::Trace::sink() == nullptr) engine::Trace::setSink(&events_);
  return started;
}

double GameHost::frame() {
  platform_.beginFrame();
  if (platform_.guideTogglesTaken() % 2 != 0) world().service<engine::GuideService>().toggle();
  const engine::Vec2 screen = platform_.screenSize();
  if (screen.x > 0.0f && screen.y > 0.0f) game_.input().setScreenSize(screen);
  // A platform may make its sound output only once frames run.
  if (realTime_ && sound_ == nullptr) {
    sound_ = platform_.audio();
    if (sound_ != nullptr) world().service<engine::AudioService>().setBackend(sound_);
  }
  const auto start = std::chrono::steady_clock::now();
  if (step_ != nullptr && realTime_) step_->setStep(platform_.clock()->nextDelta());
  game_.runFrame();
  const double cpu = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (world().input().pointerDown()) ++presses_;
  ++frames_;
  return cpu;
}

bool GameHost::run(std::FILE* err) {
  // A platform someone watches runs until it is closed; one nobody watches, as far as the
  // headless game goes.
  const std::optional<long> frames = options_.game.frames;
  const std::optional<long> limit = platform_.clock() != nullptr ? frames : std::optional<long>(game_.frameLimit());
  FrameTimes times;
  bool good = true;
  for (long f = 0; !platform_.closed(); ++f) {
    if (limit && f >= *limit) break;
    if (game_.untilReached()) break;
    const double cpu = frame();
    if (f >= kWarmUpFrames) times.add(cpu, platform_.drawCalls());
    if (frames && f + 1 == *frames && !options_.screenshotFile.empty()) {
      std::string error;
      if (!platform_.writeScreenshot(options_.screenshotFile, error)) {
        std::fprintf(err, "wisp: %s\n", error.c_str());
        good = false;
      }
    }
    present();
  }
  if (!finish(err)) good = false;
  if (options_.frameStats) times.print(stdout, "frames after the first " + std::to_string(kWarmUpFrames));
  return good;
}

bool GameHost::finish(std::FILE* err) {
  if (finished_) return true;
  finished_ = true;
  bool written = true;
  if (recorder_ && !options_.recordFile.empty()) {
    std::string error;
    written = recorder_->writeFile(options_.recordFile, error);
    if (!written) std::fprintf(err, "wisp: %s\n", error.c_str());
  }
  // A game that never started has nothing to end, and saves nothing.
  if (started_) game_.quit();
  return written;
}

nlohmann::json GameHost::debugState() {
  nlohmann::json state = StateWriter::debugState(world(), game_.currentLevel());
  StateWriter::addInterfaceState(state, world(), game_.assets(), game_.currentLevel());
  state["frames"] = frames_;
  state["presses"] = presses_;
  nlohmann::json events = nlohmann::json::object();
  for (const auto& [name, count] : events_.counts()) events[name] = count;
  state["events"] = std::move(events);
  return state;
}

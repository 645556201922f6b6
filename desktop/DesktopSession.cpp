#include "desktop/DesktopSession.h"

#include <chrono>
#include <random>

#include "engine/analytics/FileAnalytics.h"


DesktopSession::DesktopSession(DesktopOptions options) : options_(std::move(options)) {}

DesktopSession::~DesktopSession() {
  close();
  recorder_.reset();
  // The renderer's GL objects go while the window's context is still current.
  if (played_) {
    played_->setRenderer(nullptr);
    played_->setSound(nullptr);
  }
  sound_.reset();
  gpu_.reset();
  played_.reset();
}

DesktopSession::OpenResult DesktopSession::open(const GameData& data, const std::vector<LevelEntry>& levels,
                                                std::FILE* err) {
  if (!window_.open("Wisp", {options_.windowWidth, options_.windowHeight}, displayError_, !options_.hidden)) {
    return NoDisplay;
  }
  // Pictures and measurements run on the fixed step, so that they come out the same on
  // every run, and never move the player's saves on unless a file is named.
  const bool realTime = options_.screenshotFile.empty() && !options_.frameStats;
  const bool memoryPreferences = !realTime && options_.game.prefsFile.empty();
  // A player's progression events go to the analytics file beside the preferences file;
  // pictures and measurements report none unless a file is named.
  if (realTime && options_.game.analyticsFile.empty()) {
    const std::string& prefs = options_.game.prefsFile;
    const auto slash = prefs.rfind('/');
    options_.game.analyticsFile = prefs.empty() ? engine::defaultAnalyticsPath()
                                  : slash == std::string::npos ? std::string("analytics.jsonl")
                                                               : prefs.substr(0, slash + 1) + "analytics.jsonl";
    options_.game.analyticsByDefault = true;
  }
  // A recorded session needs a seed to write down: one is drawn when none is given.
  if (!options_.recordFile.empty() && !options_.game.seed) options_.game.seed = std::random_device{}();
  played_ = std::make_unique<PlayedGame>(options_.game, memoryPreferences, realTime);
  // Before the start, which may read preferences already.
  if (!options_.recordFile.empty())
    recorder_ = std::make_unique<ReplayRecorder>(world(), options_.game.level, *options_.game.seed);
  gpu_ = std::make_unique<engine::GlGraphicsBackend>(played_->world());
  played_->setRenderer(gpu_.get());
  // Sound for people playing; pictures and measurements are silent.
  if (realTime) {
    sound_ = std::make_unique<engine::OpenAlAudioBackend>();
    played_->setSound(sound_.get());
  }

  game().input().setScreenSize(window_.framebufferSize());
  // Script positions are window pixels, as the mouse's are, whatever the framebuffer has.
  game().setScriptScale(window_.framebufferSize() / window_.windowSize());
  const HeadlessGame::StartResult started = played_->start(levels, data.sceneFile, err);
  if (started == HeadlessGame::StartResult::BadScript) return BadArgument;
  if (started != HeadlessGame::StartResult::Started) return BadData;

  // The bot and scripts drive the game's scripted finger; otherwise the mouse does.
  const bool scripted = options_.game.autoplay || !options_.game.scriptFile.empty();
  if (!scripted) world().setInputBackend(&window_.input());
  if (recorder_) {
    recorder_->listenTo(scripted ? static_cast<engine::InputBackend*>(&game().input()) : &window_.input());
    world().setInputBackend(recorder_.get());
  }
  return Opened;
}

double DesktopSession::frame() {
  window_.pollEvents();
  game().input().setScreenSize(window_.framebufferSize());
  const auto start = std::chrono::steady_clock::now();
  played_->frame();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool DesktopSession::close(std::FILE* err) {
  if (closed_ || !played_) return true;
  closed_ = true;
  bool written = true;
  if (recorder_) {
    std::string error;
    written = recorder_->writeFile(options_.recordFile, error);
    if (!written) std::fprintf(err, "wisp: %s\n", error.c_str());
  }
  game().quit();
  return written;
}

std::vector<std::uint8_t> DesktopSession::readScreen() { return gpu_->readScreen(width(), height()); }

#include "desktop/DesktopSession.h"

#include <chrono>

DesktopSession::DesktopSession(DesktopOptions options) : options_(std::move(options)) {}

DesktopSession::~DesktopSession() {
  close();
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
  played_ = std::make_unique<PlayedGame>(options_.game, memoryPreferences, realTime);
  gpu_ = std::make_unique<engine::GlGraphicsBackend>(played_->world());
  played_->setRenderer(gpu_.get());
  // Sound for people playing; pictures and measurements are silent.
  if (realTime) {
    sound_ = std::make_unique<engine::OpenAlAudioBackend>();
    played_->setSound(sound_.get());
  }

  game().input().setScreenSize(window_.framebufferSize());
  const HeadlessGame::StartResult started = played_->start(levels, data.sceneFile, err);
  if (started == HeadlessGame::StartResult::BadScript) return BadArgument;
  if (started != HeadlessGame::StartResult::Started) return BadData;

  // The bot and scripts drive the game's scripted finger; otherwise the mouse does.
  const bool scripted = options_.game.autoplay || !options_.game.scriptFile.empty();
  if (!scripted) world().setInputBackend(&window_.input());
  return Opened;
}

double DesktopSession::frame() {
  window_.pollEvents();
  game().input().setScreenSize(window_.framebufferSize());
  const auto start = std::chrono::steady_clock::now();
  played_->frame();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void DesktopSession::close() {
  if (closed_ || !played_) return;
  closed_ = true;
  game().quit();
}

std::vector<std::uint8_t> DesktopSession::readScreen() { return gpu_->readScreen(width(), height()); }

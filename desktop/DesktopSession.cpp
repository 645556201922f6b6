#include "desktop/DesktopSession.h"

#include <chrono>

#include "engine/audio/AudioService.h"
#include "engine/render/RenderService.h"

DesktopSession::DesktopSession(DesktopOptions options) : options_(std::move(options)) {}

DesktopSession::~DesktopSession() {
  close();
  // The renderer's GL objects go while the window's context is still current.
  if (game_ && gpu_) game_->world().service<engine::RenderService>().setBackend(nullptr);
  if (game_ && sound_) game_->world().service<engine::AudioService>().setBackend(nullptr);
  sound_.reset();
  gpu_.reset();
  game_.reset();
}

DesktopSession::OpenResult DesktopSession::open(const GameData& data, const std::vector<LevelEntry>& levels,
                                                std::FILE* err) {
  if (!window_.open("Wisp", {options_.windowWidth, options_.windowHeight}, displayError_, !options_.hidden)) {
    return NoDisplay;
  }
  // Pictures and measurements run on the fixed step, so that they come out the same on
  // every run, and never move the player's saves on unless a file is named.
  realTime_ = options_.screenshotFile.empty() && !options_.frameStats;
  const bool memoryPreferences = !realTime_ && options_.game.prefsFile.empty();
  game_ = std::make_unique<HeadlessGame>(options_.game, memoryPreferences);
  engine::World& world = game_->world();
  gpu_ = std::make_unique<engine::GlGraphicsBackend>(world);
  world.service<engine::RenderService>().setBackend(gpu_.get());
  // Sound for people playing; pictures and measurements are silent.
  if (realTime_) {
    sound_ = std::make_unique<engine::OpenAlAudioBackend>();
    world.service<engine::AudioService>().setBackend(sound_.get());
  }

  game_->input().setScreenSize(window_.framebufferSize());
  const HeadlessGame::StartResult started = game_->start(levels, data.sceneFile, err);
  if (started == HeadlessGame::StartResult::BadScript) return BadArgument;
  if (started != HeadlessGame::StartResult::Started) return BadData;

  // The bot and scripts drive the game's scripted finger; otherwise the mouse does.
  const bool scripted = options_.game.autoplay || !options_.game.scriptFile.empty();
  if (!scripted) world.setInputBackend(&window_.input());
  step_ = dynamic_cast<engine::FixedStepClock*>(&world.clock());
  return Opened;
}

double DesktopSession::frame() {
  window_.pollEvents();
  game_->input().setScreenSize(window_.framebufferSize());
  if (step_ != nullptr && realTime_) step_->setStep(real_.nextDelta());
  const auto start = std::chrono::steady_clock::now();
  looks_.dress(game_->world());
  game_->runFrame();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void DesktopSession::close() {
  if (closed_ || !game_) return;
  closed_ = true;
  game_->quit();
}

std::vector<std::uint8_t> DesktopSession::readScreen() { return gpu_->readScreen(width(), height()); }

#include "desktop/DesktopGame.h"

#include <chrono>

#include "app/HeadlessGame.h"
#include "desktop/FrameTimes.h"
#include "desktop/LevelAppearance.h"
#include "engine/gl/Gl.h"
#include "engine/render/RenderService.h"
#include "engine/time/Clock.h"
#include "engine/window/Window.h"

namespace {

// Frames left out of the frame-time figures: the first level load and the first uploads.
constexpr long kWarmUpFrames = 30;

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

DesktopGame::Outcome DesktopGame::run(const GameData& data, const std::vector<LevelEntry>& levels, std::FILE* err) {
  engine::GlfwWindow window;
  if (!window.open("Wisp", {options_.windowWidth, options_.windowHeight}, displayError_, !options_.hidden)) {
    return Outcome::NoDisplay;
  }
  const bool screenshot = !options_.screenshotFile.empty();
  // A picture or a measurement never moves the player's saves on, unless a file is named.
  const bool memoryPreferences = (screenshot || options_.frameStats) && options_.game.prefsFile.empty();
  HeadlessGame game(options_.game, memoryPreferences);
  engine::World& world = game.world();
  engine::GlGraphicsBackend gpu(world);
  auto& rendering = world.service<engine::RenderService>();
  rendering.setBackend(&gpu);
  struct Unplug {
    engine::RenderService& service;
    ~Unplug() { service.setBackend(nullptr); }
  } unplug{rendering};
  LevelAppearance looks;

  game.input().setScreenSize(window.framebufferSize());
  const HeadlessGame::StartResult started = game.start(levels, data.sceneFile, err);
  if (started == HeadlessGame::StartResult::BadScript) return Outcome::BadArgument;
  if (started != HeadlessGame::StartResult::Started) return Outcome::BadData;

  // The bot and scripts drive the game's scripted finger; otherwise the mouse does.
  const bool scripted = options_.game.autoplay || !options_.game.scriptFile.empty();
  if (!scripted) world.setInputBackend(&window.input());

  // The clock steps by the real time between frames, or by the fixed step for pictures.
  auto* step = dynamic_cast<engine::FixedStepClock*>(&world.clock());
  engine::RealClock real;
  FrameTimes times;

  Outcome outcome = Outcome::Finished;
  for (long frame = 0; !window.shouldClose(); ++frame) {
    if (options_.game.frames && frame >= *options_.game.frames) break;
    if (game.untilReached()) break;
    window.pollEvents();
    game.input().setScreenSize(window.framebufferSize());
    if (step != nullptr && !screenshot) step->setStep(real.nextDelta());
    const auto start = std::chrono::steady_clock::now();
    looks.dress(world);
    game.runFrame();
    const double cpu = millisecondsSince(start);
    if (frame >= kWarmUpFrames) times.add(cpu, 0);
    const bool last = options_.game.frames && frame + 1 == *options_.game.frames;
    if (last && screenshot) {
      const int w = window.framebufferWidth();
      const int h = window.framebufferHeight();
      std::string error;
      if (!engine::PngWriter::write(options_.screenshotFile, w, h, gpu.readScreen(w, h), error)) {
        std::fprintf(err, "wisp: %s\n", error.c_str());
        outcome = Outcome::Failed;
      }
    }
    window.swapBuffers();
  }
  game.quit();
  if (options_.frameStats) times.print(stdout, "frames after the first " + std::to_string(kWarmUpFrames));
  return outcome;
}

// wisp-desktop: the game in a window, drawn by the GL ES 3 renderer, on a real clock.
//   wisp-desktop [--autoplay] [--frames N [--screenshot FILE.png]] ...  (see DesktopOptions.h)
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "app/HeadlessGame.h"
#include "desktop/DesktopOptions.h"
#include "desktop/LevelAppearance.h"
#include "engine/gl/Gl.h"
#include "engine/render/RenderService.h"
#include "engine/time/Clock.h"
#include "engine/window/Window.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  DesktopOptions options;
  std::string error;
  if (!parseDesktopOptions(args, options, error)) {
    std::fprintf(stderr, "wisp-desktop: %s\n%s", error.c_str(), desktopUsageText());
    return 2;
  }
  const GameData data = GameData::locate(options.game.levelsDir);
  std::vector<engine::LoadProblem> problems;
  std::vector<LevelEntry> levels;
  if (!data.readLevels(levels, problems)) {
    for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.text().c_str());
    return 1;
  }

  engine::GlfwWindow window;
  if (!window.open("Wisp", {options.windowWidth, options.windowHeight}, error, !options.hidden)) {
    std::fprintf(stderr, "wisp-desktop: %s\n", error.c_str());
    return 1;
  }
  HeadlessGame game(options.game);
  engine::World& world = game.world();
  {
    engine::GlGraphicsBackend gpu(world);
    auto& rendering = world.service<engine::RenderService>();
    rendering.setBackend(&gpu);
    LevelAppearance looks;

    const HeadlessGame::StartResult started = game.start(levels, data.sceneFile, stderr);
    if (started != HeadlessGame::StartResult::Started) {
      rendering.setBackend(nullptr);
      return started == HeadlessGame::StartResult::BadScript ? 2 : 1;
    }
    // The bot and scripts drive the game's scripted finger; otherwise the mouse does.
    const bool scripted = options.game.autoplay || !options.game.scriptFile.empty();
    if (!scripted) world.setInputBackend(&window.input());

    // The game's clock steps by whatever it is told: the real time between frames, or the
    // fixed step for screenshots, which must come out the same on every run.
    auto* step = dynamic_cast<engine::FixedStepClock*>(&world.clock());
    const bool realTime = options.screenshotFile.empty();
    engine::RealClock real;

    int status = 0;
    for (long frame = 0; !window.shouldClose(); ++frame) {
      if (options.game.frames && frame >= *options.game.frames) break;
      if (game.untilReached()) break;
      window.pollEvents();
      game.input().setScreenSize(window.framebufferSize());
      if (step != nullptr && realTime) step->setStep(real.nextDelta());
      looks.dress(world);
      game.runFrame();
      const bool last = options.game.frames && frame + 1 == *options.game.frames;
      if (last && !options.screenshotFile.empty()) {
        const int w = window.framebufferWidth();
        const int h = window.framebufferHeight();
        if (!engine::PngWriter::write(options.screenshotFile, w, h, gpu.readScreen(w, h), error)) {
          std::fprintf(stderr, "wisp-desktop: %s\n", error.c_str());
          status = 1;
        }
      }
      window.swapBuffers();
    }
    game.quit();
    rendering.setBackend(nullptr);
    if (status != 0) return status;
  }
  return 0;
}

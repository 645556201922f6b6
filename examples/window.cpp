// The desktop window: a GLFW window with a GL ES 3.0 context, whose mouse is the game's
// finger. The left button is finger 0 (the primary pointer); positions and the screen size
// are framebuffer pixels from the bottom-left. Without a display this example skips, or
// fails when WISP_REQUIRE_DISPLAY=1 says a display must be there (CI runs it under Xvfb).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "engine/window/Window.h"

namespace {
int noDisplay(const std::string& why) {
  std::printf("no display: %s\n", why.c_str());
  const char* required = std::getenv("WISP_REQUIRE_DISPLAY");
  return required != nullptr && std::string(required) == "1" ? 1 : 77;  // 77: ctest's skip
}
}  // namespace

int main() {
  // --- Initialise ------------------------------------------------------------------------
  engine::World world;
  engine::GlfwWindow window;
  std::string error;
  if (!window.open("Wisp example", {390.0f, 844.0f}, error, /*visible=*/false)) return noDisplay(error);
  world.setInputBackend(&window.input());

  // --- Update ----------------------------------------------------------------------------
  // The game's loop: events in, one frame, the picture out. A real game loops until
  // window.shouldClose(); this one stops after a few frames.
  for (int i = 0; i < 5 && !window.shouldClose(); ++i) {
    window.pollEvents();  // mouse -> input, framebuffer size -> screen size
    world.frame();

    // --- Draw ----------------------------------------------------------------------------
    // A renderer (see examples/gl.cpp) draws into the back buffer during world.frame().
    window.swapBuffers();
  }

  // --- Show what happened ----------------------------------------------------------------
  const engine::Vec2 screen = world.input().screenSize();
  std::printf("the game sees a %.0fx%.0f screen; the pointer is %s\n", screen.x, screen.y,
              world.input().pointerHeld() ? "down" : "up");
  if (screen != window.framebufferSize() || screen.x <= 0.0f) return 1;

  // --- Shut down -------------------------------------------------------------------------
  world.quit();  // onQuit callbacks and the preferences saved, as on every platform
  world.setInputBackend(nullptr);
  window.requestClose();
  return 0;
}

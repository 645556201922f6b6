// Pointer and touch input: components read this frame's input through world().input().
// On a phone the first finger is the primary pointer; in a window, the left mouse button.
// ScriptedInput plays the part of a finger, frame by frame, for tests and headless runs.
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"

// Measures how far the finger travelled between going down and coming up.
class Swipe final : public engine::Component {
  ENGINE_COMPONENT(Swipe, engine::Component)

public:
  engine::Vec2 start{};
  engine::Vec2 travelled{};
  int taps = 0;

  void onFrame() override {
    const engine::InputState& input = world().input();
    if (input.pointerDown()) start = input.pointerPosition();  // went down this frame
    if (input.pointerUp()) {                                   // went up this frame
      travelled = input.pointerPosition() - start;
      ++taps;
    }
  }
};

int main() {
  // --- Initialise ------------------------------------------------------------------------
  engine::World world;
  engine::ScriptedInput finger;
  finger.setScreenSize({390.0f, 844.0f});  // pixels, origin bottom-left
  world.setInputBackend(&finger);
  auto& swipe = world.createObject("Swipe").addComponent<Swipe>();

  // --- Update ----------------------------------------------------------------------------
  finger.press({100.0f, 200.0f});  // each action shows in the next frame
  world.frame();
  finger.move({180.0f, 260.0f});
  world.frame();
  finger.release({220.0f, 290.0f});
  world.frame();

  // --- Show what happened ----------------------------------------------------------------
  const engine::InputState& input = world.input();
  std::printf("swiped (%.0f, %.0f) on a %.0fx%.0f screen; held now: %s\n", swipe.travelled.x,
              swipe.travelled.y, input.screenWidth(), input.screenHeight(), input.pointerHeld() ? "yes" : "no");
  if (swipe.taps != 1 || swipe.travelled != engine::Vec2(120.0f, 90.0f) || input.pointerHeld()) return 1;

  // --- Shut down -------------------------------------------------------------------------
  // The backend must outlive the frames that poll it; detach it before it goes.
  world.setInputBackend(nullptr);
  world.quit();
  return 0;
}

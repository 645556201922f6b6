// The interface: a canvas scaled to the screen's height, rectangles anchored to its
// corners, and buttons that take presses of the primary pointer. The same pause button
// sits in the top-right corner of a phone, a tall phone and a tablet, and one tap on it
// clicks it whatever the screen.
#include <cstdio>

#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

int main() {
  // --- Initialise ------------------------------------------------------------------------
  using namespace engine;
  World world;
  ScriptedInput finger;
  world.setInputBackend(&finger);
  SceneObject& ui = world.createObject("Canvas");
  ui.addComponent<Canvas>();  // 812 units high, drawn over everything
  SceneObject& pause = world.createObject("Pause", &ui.transform());
  pause.addComponent<Image>();  // what the finger hits, and what the button tints
  auto& button = pause.addComponent<Button>();
  int clicks = 0;
  button.onClick.add([&clicks] { ++clicks; });
  auto& rect = RectTransform::on(pause);
  rect.setAnchors({1, 1}, {1, 1});  // the top-right corner
  rect.setPivot({1, 1});
  rect.setSizeDelta({120, 120});
  rect.setAnchoredPosition({-16, -16});

  // --- Update ----------------------------------------------------------------------------
  const Vec2 screens[] = {{390, 844}, {1080, 2340}, {768, 1024}};  // phone, tall phone, tablet
  int expected = 0;
  for (const Vec2 screen : screens) {
    finger.setScreenSize(screen);
    world.frame();  // the canvas follows the new size
    const float scale = screen.y / Canvas::kReferenceHeight;
    const Vec2 middleOfButton = screen - Vec2(16 + 60) * scale;
    finger.tap(middleOfButton);
    finger.tap(screen * 0.5f, world.time().frameCount() + 4);  // the middle of the screen: no button
    world.frames(6);
    ++expected;

    // --- Show what happened ------------------------------------------------------------
    std::printf("%4.0fx%-4.0f: scale %.3f, button at (%.0f, %.0f) px, clicks %d\n", screen.x, screen.y,
                ui.getComponent<Canvas>()->scaleFactor(), middleOfButton.x, middleOfButton.y, clicks);
    if (clicks != expected || !rect.containsScreenPoint(middleOfButton)) return 1;
  }

  // --- Shut down -------------------------------------------------------------------------
  world.setInputBackend(nullptr);
  world.quit();
  return 0;
}

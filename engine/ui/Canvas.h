#pragma once
// The surface interface elements are laid out on and drawn to. See UiService.h for the
// whole interface; this is the canvas itself.
//
// Scale: the canvas is 812 units high whatever the screen: its scale factor is the height
// in pixels of what it covers divided by referenceHeight (812), and its rectangle's width
// follows the aspect (1080 × 2340 pixels: 374.77 × 812 units; 2340 × 1080: 1759.33 × 812).
// ScaleMode::Constant uses constantScaleFactor instead, for pixel-exact layouts.
//
// Render modes:
// - ScreenSpaceOverlay (the default): drawn over everything, on the whole screen. The
//   canvas sits in a space of screen pixels: its centre at the screen's centre, z = 0,
//   scaled by the scale factor.
// - ScreenSpaceCamera: drawn by worldCamera on a plane planeDistance in front of it,
//   filling that camera's picture and following the camera; without a camera it is drawn
//   as an overlay.
//
//   auto& canvas = ui.addComponent<Canvas>();          // adds the canvas's RectTransform
//   canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
//   canvas.worldCamera = Camera::main(world);
//   float s = canvas.scaleFactor();
//
// A top-level (root) canvas drives its own RectTransform and Transform: anchors at (0, 0),
// centre pivot, size = what it covers / scale factor, and the pose above. It updates them
// when it is enabled, in the interface's pass of every frame (services' animate phase and
// again before rendering) and before every screen-point conversion, so a resize or a moving
// camera shows in the same frame. A canvas inside another one is an ordinary element of it:
// only the root's mode, camera and scale count.
//
// Draw order: root canvases by sortingOrder (higher on top), equal orders by hierarchy
// order; inside a root canvas, hierarchy order (later siblings on top).
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/render/Camera.h"

namespace engine {

class RectTransform;

class Canvas final : public Component {
  ENGINE_COMPONENT(Canvas, Component)

public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
  enum class ScaleMode { MatchScreenHeight, Constant };
  static constexpr float kReferenceHeight = 812.0f;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;           // ScreenSpaceCamera: the camera that draws it
  float planeDistance = 100.0f;      // ScreenSpaceCamera: distance in front of the camera
  int sortingOrder = 0;
  ScaleMode scaleMode = ScaleMode::MatchScreenHeight;
  float referenceHeight = kReferenceHeight;  // canvas units from bottom to top
  float constantScaleFactor = 1.0f;

  // Pixels per canvas unit (the root canvas's for a nested one). A reference height or
  // constant factor that is not a positive number counts as giving 1.
  float scaleFactor() const;
  // The pixel size the canvas covers: the camera's picture in camera mode, else the screen.
  Vec2 displaySize() const;
  // The camera that draws the canvas (the root's): null when drawn as an overlay.
  Camera* eventCamera() const;

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  RectTransform& rectTransform();

  // Brings a root canvas's rectangle and pose in line with the screen and camera; a nested
  // canvas has nothing to do.
  void updateLayout();

  // The press being held on the interface ends without a click (UiService::cancelPress):
  // scene data calls it from a gesture, such as a swipe, that must not also tap a button.
  void CancelPress();

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<Canvas>& t) {
    t.field("renderMode", &Canvas::renderMode)
        .field("worldCamera", &Canvas::worldCamera)
        .field("planeDistance", &Canvas::planeDistance)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("scaleMode", &Canvas::scaleMode)
        .field("referenceHeight", &Canvas::referenceHeight)
        .field("constantScaleFactor", &Canvas::constantScaleFactor)
        .method("CancelPress", &Canvas::CancelPress);
  }

private:
  template <class Self>
  static Self& rootOf(Self& self);
  const Canvas& root() const;
  // The canvas size in units: (display width × height / display height, height).
  Vec2 unitSize() const;
};

}  // namespace engine

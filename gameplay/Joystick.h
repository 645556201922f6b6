#pragma once
// The on-screen joystick: it appears wherever the finger goes down, its handle follows
// the drag inside a ring, and every frame it publishes the deflection (strength and unit
// direction in screen axes) for the ghost. It can be locked (no input, zero outputs), and
// through the reaper fight it stays locked even when a release is asked for.
//
// A press the interface takes (on the pause button, a panel's button or background) is left
// alone: it neither puts the ring down nor steers, and its lift raises nothing.
//
// The canvas is 812 units high whatever the screen: vertical conversions between pixels
// and canvas units use 812, horizontal ones the canvas rectangle's width. The screen size
// is read again every frame: a level is made before a window or page has told its real
// size, and windows are resized and phones turned while a level runs.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/UpdateOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/FrameStepMark.h"
#include "shared/SharedFloat.h"
#include "shared/SharedVector2.h"
#include "shared/Signal.h"

class Joystick final : public engine::Component {
  ENGINE_COMPONENT(Joystick, engine::Component)

public:
  // The ghost steers by this frame's deflection: the joystick runs before it, wherever
  // each is listed in the scene.
  static constexpr int kUpdateOrder = engine::update_order::kInput;
  float RADIUS = 64.0f;        // outer radius of the ring, pixels
  float SMALL_RADIUS = 32.0f;  // radius of the handle, pixels
  engine::Ref<engine::SceneObject> joy;
  engine::Ref<SharedFloat> joySpeed;
  engine::Ref<SharedFloat> joyAngle;
  engine::Ref<SharedVector2> joyVector;
  engine::Ref<engine::RectTransform> canvas;
  engine::Ref<Signal> touchStarted;
  engine::Ref<Signal> touchFinished;

  void MovementLock();
  void OnReaperSpawn();
  void MovementRelease();

  void onCreate() override;
  void onFrame() override;

  bool locked() const { return isLocked; }
  int steeringState() const { return eventIndex; }

  static constexpr float kCanvasHeight = 812.0f;
  static void describe(engine::TypeBuilder<Joystick>& t);

private:
  // This frame's screen size, and the canvas rectangle brought in line with it.
  void followScreen();
  // The press, hold and release steps, each on its own test; `announce` false takes a
  // press again without raising touchStarted a second time.
  void readPointer(bool announce);
  void pressStep(engine::Vec2 pointer, bool announce);
  void holdStep(engine::Vec2 pointer);
  void releaseStep();
  // Whether this frame's press is the interface's; a press the joystick has taken is not.
  bool pressIsInterfaces(engine::Vec2 pointer);
  // The idle look and zero outputs, shared by a release and a lock.
  void hideAndZero();
  engine::Vec3 canvasToPixels(engine::Vec2 canvasPoint) const;
  engine::RectTransform& baseRect();
  engine::Image& baseImage();
  engine::RectTransform& handleRect();

  bool isLocked = false;
  bool onReaper = false;
  int eventIndex = 0;
  engine::Vec3 stickPos{0.0f};
  float width = 0.0f;
  float height = 0.0f;
  // The last frame step, and the frame (the world's frame count) of the last press taken,
  // so that a release later in a frame can take a press the frame step passed over.
  FrameStepMark frameStep;
  std::uint64_t pressFrame = ~std::uint64_t{0};  // none yet
  // The pointer went down on the interface and has not lifted yet.
  bool interfacePress = false;
};

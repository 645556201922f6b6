#include "gameplay/Joystick.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/UiService.h"

using engine::Vec2;
using engine::Vec3;

// Asked for several times in every frame the pointer is held: found by type listing, not by cast.
engine::RectTransform& Joystick::baseRect() {
  return engine::Ref<engine::RectTransform>(engine::exactComponent<engine::RectTransform>(object())).require();
}
engine::Image& Joystick::baseImage() {
  return engine::Ref<engine::Image>(engine::exactComponent<engine::Image>(object())).require();
}
engine::RectTransform& Joystick::handleRect() {
  return engine::Ref<engine::RectTransform>(engine::exactComponent<engine::RectTransform>(*joy)).require();
}

Vec3 Joystick::canvasToPixels(Vec2 p) const {
  return {p.x * width / canvas->size().x, p.y * height / kCanvasHeight, 0.0f};
}

void Joystick::followScreen() {
  const Vec2 screen = world().input().screenSize();
  // A window shrunk to nothing keeps the last size that could be drawn to.
  if (screen.x > 0.0f && screen.y > 0.0f) {
    width = screen.x;
    height = screen.y;
  }
  // The canvas follows the screen only in the interface's pass, later in the frame; on the
  // frame of a resize its width would still be the old one.
  if (engine::Canvas* root = canvas->rootCanvas()) root->updateLayout();
}

void Joystick::onCreate() {
  // The ring and the handle show a press; they never take one from the game, as the
  // interface's targets do (a tap counter asks the interface after the ring went down).
  baseImage().raycastTarget = false;
  if (auto* handleImage = joy->getComponent<engine::Image>()) handleImage->raycastTarget = false;
  followScreen();
  stickPos = canvasToPixels(baseRect().anchoredPosition());
}

void Joystick::hideAndZero() {
  baseImage().setEnabled(false);
  handleRect().setAnchoredPosition({0.0f, 0.0f});
  joy->setActive(false);
  joySpeed->set(0.0f);
  joyAngle->set(0.0f);
  joyVector->set({0.0f, 0.0f});
}

void Joystick::MovementLock() {
  hideAndZero();
  isLocked = true;
  onReaper = false;
}

void Joystick::OnReaperSpawn() { onReaper = true; }

void Joystick::MovementRelease() {
  if (onReaper) return;
  isLocked = false;
  // A press of the frame gameplay starts in was passed over by the frame step (locked), or
  // taken by it and hidden again by the start's lock: it is taken now, and announced once.
  const engine::InputState& input = world().input();
  if (!frameStep.ranThisFrame(world().time()) || !input.pointerDown()) return;
  const bool taken = pressFrame == world().time().frameCount();
  if (taken && input.pointerUp()) return;  // pressed and lifted: the frame step ran it all
  readPointer(!taken);
}

void Joystick::onFrame() {
  frameStep.mark(world().time());
  if (isLocked) return;
  readPointer(true);
}

void Joystick::readPointer(bool announce) {
  followScreen();
  const engine::InputState& input = world().input();
  const Vec2 pointer = input.pointerPosition();
  // The input gives a frame at most one press and one release, the press first: a lift
  // and a new press of one frame come as the lift in it and the press in the next, so the
  // steps run in the order the finger made them.
  if (input.pointerDown()) {
    interfacePress = pressIsInterfaces(pointer);
    if (!interfacePress) pressStep(pointer, announce);
  }
  // A press that also lifts within the frame still steers for that frame.
  if ((input.pointerHeld() || input.pointerDown()) && eventIndex == 1 && !interfacePress) holdStep(pointer);
  if (input.pointerUp()) {
    if (!interfacePress) releaseStep();
    interfacePress = false;
  }
}

bool Joystick::pressIsInterfaces(Vec2 pointer) {
  // A press taken this frame stays taken.
  if (pressFrame == world().time().frameCount()) return false;
  engine::UiService* ui = world().findService<engine::UiService>();
  return ui != nullptr && ui->takesPress(pointer);
}

void Joystick::pressStep(Vec2 pointer, bool announce) {
  stickPos.x = pointer.x * canvas->size().x / width;
  stickPos.y = pointer.y * kCanvasHeight / height;
  baseRect().setAnchoredPosition({stickPos.x, stickPos.y});
  baseImage().setEnabled(true);
  joy->setActive(true);
  if (announce) touchStarted->raise();
  eventIndex = 1;
  pressFrame = world().time().frameCount();
}

void Joystick::holdStep(Vec2 pointer) {
  stickPos = canvasToPixels(baseRect().anchoredPosition());
  const Vec3 finger{pointer.x, pointer.y, 0.0f};
  const float d = glm::distance(Vec2(finger), Vec2(stickPos));
  float r = d;
  if (d + SMALL_RADIUS > RADIUS) r = RADIUS - SMALL_RADIUS;
  const Vec3 offset = finger - stickPos;
  const float length = glm::length(offset);
  const Vec3 n = length > 1e-5f ? offset / length : Vec3(0.0f);
  // The offset is a pixel distance used as canvas units, as the handle graphic expects.
  handleRect().setAnchoredPosition({r * n.x, r * n.y});
  joySpeed->set(r / RADIUS);
  joyAngle->set(0.0f);
  joyVector->set({n.x, n.y});
}

void Joystick::releaseStep() {
  hideAndZero();
  touchFinished->raise();
  eventIndex = -1;
}

void Joystick::describe(engine::TypeBuilder<Joystick>& t) {
  t.field("isLocked", &Joystick::isLocked)
      .field("onReaper", &Joystick::onReaper)
      .field("eventIndex", &Joystick::eventIndex)
      .field("RADIUS", &Joystick::RADIUS)
      .field("SMALL_RADIUS", &Joystick::SMALL_RADIUS)
      .field("stickPos", &Joystick::stickPos)
      .field("joy", &Joystick::joy)
      .field("joySpeed", &Joystick::joySpeed)
      .field("joyAngle", &Joystick::joyAngle)
      .field("joyVector", &Joystick::joyVector)
      .field("canvas", &Joystick::canvas)
      .field("touchStarted", &Joystick::touchStarted)
      .field("touchFinished", &Joystick::touchFinished)
      .field("width", &Joystick::width)
      .field("height", &Joystick::height)
      .method("MovementLock", &Joystick::MovementLock)
      .method("OnReaperSpawn", &Joystick::OnReaperSpawn)
      .method("MovementRelease", &Joystick::MovementRelease);
}

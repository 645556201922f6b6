#include "gameplay/Joystick.h"

#include "engine/core/World.h"

using engine::Vec2;
using engine::Vec3;

engine::RectTransform& Joystick::baseRect() { return engine::Ref<engine::RectTransform>(getComponent<engine::RectTransform>()).require(); }
engine::Image& Joystick::baseImage() { return engine::Ref<engine::Image>(getComponent<engine::Image>()).require(); }
engine::RectTransform& Joystick::handleRect() {
  return engine::Ref<engine::RectTransform>(joy->getComponent<engine::RectTransform>()).require();
}

Vec3 Joystick::canvasToPixels(Vec2 p) const {
  return {p.x * width / canvas->size().x, p.y * height / kCanvasHeight, 0.0f};
}

void Joystick::onCreate() {
  const Vec2 screen = world().input().screenSize();
  width = screen.x;
  height = screen.y;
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
  if (!onReaper) isLocked = false;
}

void Joystick::onFrame() {
  if (isLocked) return;
  const engine::InputState& input = world().input();
  const Vec2 pointer = input.pointerPosition();
  if (input.pointerDown()) pressStep(pointer);
  // A press that also lifts within the frame still steers for that frame.
  if ((input.pointerHeld() || input.pointerDown()) && eventIndex == 1) holdStep(pointer);
  if (input.pointerUp()) releaseStep();
}

void Joystick::pressStep(Vec2 pointer) {
  stickPos.x = pointer.x * canvas->size().x / width;
  stickPos.y = pointer.y * kCanvasHeight / height;
  baseRect().setAnchoredPosition({stickPos.x, stickPos.y});
  baseImage().setEnabled(true);
  joy->setActive(true);
  touchStarted->raise();
  eventIndex = 1;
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

#pragma once
// A touch record that can be written field by field, for tests and tools that make up
// input: set the values, then Create a copy of the record.
//
//   TouchCreator fake;
//   fake.setPhase(engine::TouchPhase::Moved);
//   fake.setPosition({540, 900});
//   engine::Touch t = fake.Create();
//
// A new creator starts with every value zero (and so the phase Began).
#include "engine/input/Touch.h"

class TouchCreator {
public:
  TouchCreator() = default;

  float deltaTime() const { return touch.deltaTime; }
  void setDeltaTime(float value) { touch.deltaTime = value; }
  int tapCount() const { return touch.tapCount; }
  void setTapCount(int value) { touch.tapCount = value; }
  engine::TouchPhase phase() const { return touch.phase; }
  void setPhase(engine::TouchPhase value) { touch.phase = value; }
  engine::Vec2 deltaPosition() const { return touch.deltaPosition; }
  void setDeltaPosition(engine::Vec2 value) { touch.deltaPosition = value; }
  int fingerId() const { return touch.fingerId; }
  void setFingerId(int value) { touch.fingerId = value; }
  engine::Vec2 position() const { return touch.position; }
  void setPosition(engine::Vec2 value) { touch.position = value; }
  engine::Vec2 rawPosition() const { return touch.rawPosition; }
  void setRawPosition(engine::Vec2 value) { touch.rawPosition = value; }

  engine::Touch Create() const { return touch; }

private:
  engine::Touch touch{};
};

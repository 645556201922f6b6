#pragma once
// The touches of the current frame, as a list of its own that the caller may keep or
// change: every finger of World::current(), in the order the input gives them (empty
// without a world).
//
//   for (const engine::Touch& t : InputHelper::GetTouches()) ...
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Touch.h"

class TouchCreator;

class InputHelper final : public engine::Component {
  ENGINE_COMPONENT(InputHelper, engine::Component)

public:
  static std::vector<engine::Touch> GetTouches();

  static void describe(engine::TypeBuilder<InputHelper>&) {}

private:
  // A place for a made-up touch; nothing reads or writes it yet.
  static inline TouchCreator* lastFakeTouch = nullptr;
};

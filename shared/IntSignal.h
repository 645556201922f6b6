#pragma once
// A shared event carrying a whole number.
#include "engine/binding/Event.h"

class IntSignal final : public engine::Event<int> {
  ENGINE_ASSET(IntSignal, engine::Asset)
};

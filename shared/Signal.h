#pragma once
// A shared event without payload.
#include "engine/binding/Event.h"

class Signal final : public engine::Event<> {
  ENGINE_ASSET(Signal, engine::Asset)
};
